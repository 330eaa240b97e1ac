#pragma once
// The GDI+ enumeration values the engine hands the flat API by number, named once here
// instead of in every painter that uses them.
namespace gdip {

inline constexpr int UnitWorld = 0;
inline constexpr int UnitPixel = 2;

inline constexpr int SmoothingAntiAlias = 4;

inline constexpr int CompositingHighQuality = 2;
inline constexpr int CompositingGammaCorrected = 3;

inline constexpr int InterpolationHighQualityBicubic = 7;

inline constexpr int CombineIntersect = 1;

inline constexpr int AlignNear = 0;
inline constexpr int AlignCenter = 1;

inline constexpr int FormatNoWrap = 0x1000;
inline constexpr int TrimmingEllipsisCharacter = 3;

}  // namespace gdip
