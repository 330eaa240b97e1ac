/*
 * Paints a laid-out page into a device context and keeps the off-screen bitmap it is drawn in.
 * PaintPage clears the area, sets transparent baseline-aligned text, draws the runs of the lines
 * that meet the visible band with fonts from the cache, then the rules in that band and the focus
 * frame of the focused link, and finally restores the context's font, background mode and
 * alignment. BackBuffer owns a memory DC with a compatible bitmap selected into it, rebuilt only
 * when the size changes.
 */
#include "runtime/html/paint.h"

namespace html {
namespace {

// Fills a rectangle without making a brush: an opaque empty text call paints its
// background rectangle.
void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
    SetBkColor(dc, color);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

// The text is drawn at the run's x and at its baseline less the scroll, which relies on the
// TA_BASELINE alignment and transparent mode PaintPage sets; a run of spaces only draws nothing.
void PaintRun(HDC dc, const Layout& layout, const Run& run, const Style& style, FontCache& fonts, int scrollY) {
    int length = run.textLength;
    const wchar_t* text = layout.text.data() + run.textStart;
    while (length > 0 && text[length - 1] == L' ') --length;  // an underline stops at the last word
    if (length == 0) return;
    SelectObject(dc, fonts.font(style));
    SetTextColor(dc, style.color);
    ExtTextOutW(dc, run.x, run.baseline - scrollY, 0, nullptr, text, length, nullptr);
}

void PaintRule(HDC dc, const HorizontalRule& rule, int scrollY) {
    int top = rule.y - scrollY;
    // The upper half is shadow and the rest light: a 2-pixel rule gets one row of each, a 3-pixel
    // rule one shadow row and two light rows.
    const int shadow = rule.height / 2;
    FillSolid(dc, {rule.x, top, rule.x + rule.width, top + shadow}, kRuleShadow);
    FillSolid(dc, {rule.x, top + shadow, rule.x + rule.width, top + rule.height}, kRuleLight);
}

void PaintFocus(HDC dc, const Layout& layout, int link, int scrollY) {
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    for (const Box& box : LinkBoxes(layout, link)) {
        RECT rect{box.left - 1, box.top - scrollY, box.right + 1, box.bottom - scrollY};
        DrawFocusRect(dc, &rect);
    }
}

}  // namespace

void PaintPage(HDC dc, const Layout& layout, const std::vector<Style>& styles, FontCache& fonts, const PaintArea& area) {
    // The whole area is cleared first because the text below is drawn in transparent mode and
    // leaves what lies behind it.
    FillSolid(dc, {0, 0, area.width, area.height}, area.background);
    HGDIOBJ originalFont = GetCurrentObject(dc, OBJ_FONT);
    int originalMode = SetBkMode(dc, TRANSPARENT);
    UINT originalAlign = SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    // A half-open range of line indices that meet the band from scrollY to scrollY plus the
    // height.
    std::pair<int, int> lines = LinesBetween(layout, area.scrollY, area.scrollY + area.height);
    for (int l = lines.first; l < lines.second; ++l) {
        const Line& line = layout.lines[l];
        for (int r = line.firstRun; r < line.endRun; ++r) {
            const Run& run = layout.runs[r];
            PaintRun(dc, layout, run, styles[run.node], fonts, area.scrollY);
        }
    }
    // A rule is drawn when it overlaps the band: with scrollY 100 and height 300, a rule at y 95
    // of height 10 is drawn (105 > 100), one at y 400 is not.
    for (const HorizontalRule& rule : layout.rules)
        if (rule.y + rule.height > area.scrollY && rule.y < area.scrollY + area.height) PaintRule(dc, rule, area.scrollY);
    if (area.focusLink >= 0) PaintFocus(dc, layout, area.focusLink, area.scrollY);
    SetTextAlign(dc, originalAlign);
    SetBkMode(dc, originalMode);
    SelectObject(dc, originalFont);
}

BackBuffer::~BackBuffer() { release(); }

void BackBuffer::resize(int width, int height) {
    // Same size and an existing context keep the bitmap, so this can be called before every paint;
    // any other size drops the old one first.
    if (dc_ && width == width_ && height == height_) return;
    release();
    // A zero or negative size leaves no context, and objects() then returns an empty list.
    if (width <= 0 || height <= 0) return;
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    // The bitmap the new context came with is kept so release() can select it back before deleting
    // ours, since GDI will not delete a bitmap still selected.
    originalBitmap_ = SelectObject(dc_, bitmap_);
    width_ = width;
    height_ = height;
}

void BackBuffer::release() {
    if (!dc_) return;
    SelectObject(dc_, originalBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    width_ = height_ = 0;
}

std::vector<HGDIOBJ> BackBuffer::objects() const {
    if (!dc_) return {};
    return {dc_, bitmap_};
}

}  // namespace html
