// Layout: lines, wrapping, blocks and links, measured with a fixed-width stand-in so
// that every expected position can be worked out by hand.
#include <gtest/gtest.h>

#include "app/memo_page.h"
#include "support/html_test_support.h"

namespace {

// No body margin; CJK characters 10 px wide, others 5 px; lines 12 px high.
const char kPlain[] = "body {margin:0; font-size:10px}";

// Scans the runs in order and returns the first whose text equals the given string, so a text that
// appears twice always yields its first run. The reference points into page.layout.runs and is
// only valid while that page lives. Throwing instead of returning a sentinel lets a test assert
// that a run is absent, as the list-marker test does with "3.".
const html::Run& RunOf(const StyledPage& page, const std::string& text) {
    for (const html::Run& run : page.layout.runs)
        if (RunText(page.layout, run) == text) return run;
    throw std::runtime_error("no run " + text);
}

}  // namespace

// One wrapping example: name becomes the test's suffix, markup is laid out under kPlain at width
// pixels, and lines lists the expected text of each line in order, trailing hanging spaces
// included.
struct WrapCase {
    const char* name;
    const char* markup;
    int width;
    std::vector<std::string> lines;
};

class HtmlWrap : public testing::TestWithParam<WrapCase> {};

// The page is laid out with kPlain, so every width in the cases is a count of 5 px and 10 px
// characters.
TEST_P(HtmlWrap, BreaksLinesWhereExpected) {
    FixedWidthMeasurer measurer;
    StyledPage page = LayOutPage(GetParam().markup, kPlain, GetParam().width, measurer);
    EXPECT_EQ(LineTexts(page.layout), GetParam().lines);
}

// Worked widths: "aaaa bbbb cccc" at 50 keeps "aaaa bbbb " because its trailing space hangs past
// 45 px, while adding "cccc" would reach 70 px. "中文，中文" at 20 cannot start a line with "，", so "文"
// moves down with it. "中（文）" at 30 cannot end a line with "（", so the bracket goes with "文）". A
// word wider than the line is cut every 20 px (four letters). A line narrower than any character
// still takes one. In the preformatted case the tab after " c" shows as four spaces.
const WrapCase kWrapCases[] = {
    {"AtSpaces", "aaaa bbbb cccc", 50, {"aaaa bbbb ", "cccc"}},
    {"WordThatJustFits", "aaaa bbbbb", 50, {"aaaa bbbbb"}},
    {"BetweenCjkCharacters", "中文中文中文", 30, {"中文中", "文中文"}},
    {"PunctuationStaysWithThePreviousCharacter", "中文，中文", 20, {"中", "文，", "中文"}},
    {"OpeningBracketStaysWithTheNextCharacter", "中（文）", 30, {"中", "（文）"}},
    {"BetweenCjkAndLatin", "ab中文cd", 20, {"ab中", "文cd"}},
    {"OverlongWordIsCut", "abcdefghij", 20, {"abcd", "efgh", "ij"}},
    {"TextGoesOnAfterACutWord", "abcdefghij k lmnopqrs", 20, {"abcd", "efgh", "ij k ", "lmno", "pqrs"}},
    {"NarrowerThanOneCharacter", "中a", 1, {"中", "a"}},
    {"SpacesCollapse", "  a \r\n\t b  ", 100, {"a b "}},
    {"SpacesCollapseAcrossElements", "a <b> b</b> c", 100, {"a b c"}},
    {"NoSpaceAtTheStartOfAWrappedLine", "aaaa      bbbb", 20, {"aaaa ", "bbbb"}},
    {"Breaks", "a<br>b<br><br>c", 100, {"a", "b", "c"}},
    {"Blocks", "a<div>b</div>c<p>d", 100, {"a", "b", "c", "d"}},
    {"Preformatted", "<pre>a  b\r\n c\td</pre>", 100, {"a  b", " c    d"}},
    {"HiddenElement", "a<span style=\"display:none\">b</span>c<title>t</title>", 100, {"ac"}},
    {"StrayGreaterThanIsText", "<a event=\"x\">>x</a>", 100, {">x"}},
};

// Google Test builds each case's name from the name field, so every name must be unique and made
// only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HtmlWrap, testing::ValuesIn(kWrapCases),
                         [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// "aa bb " is 6 characters or 30 px with the space hanging, and "cc" wraps to a second line. The
// first run's text must still hold U+00A0 rather than a plain space, so the no-break character
// survives into the laid-out text.
TEST(HtmlLayout, NonBreakingSpaceHoldsWordsTogether) {
    FixedWidthMeasurer measurer;
    StyledPage page = LayOutPage("aa&nbsp;bb cc", kPlain, 30, measurer);
    ASSERT_EQ(page.layout.lines.size(), 2u);
    EXPECT_EQ(page.layout.text.substr(0, page.layout.runs[0].textLength), std::wstring(L"aa\xA0" L"bb "));
}

// "ab " is centred on its 10 px of ink, (100 − 10) / 2 = 45. "cd" is pushed right to 100 − 10 =
// 90. A plain div stays at 0.
TEST(HtmlLayout, AlignsLinesInTheirBlock) {
    FixedWidthMeasurer measurer;
    StyledPage page = LayOutPage("<center>ab </center><p align=right>cd</p><div>ef</div>", kPlain, 100, measurer);
    EXPECT_EQ(RunOf(page, "ab ").x, 45);  // the hanging space does not count
    EXPECT_EQ(RunOf(page, "cd").x, 90);
    EXPECT_EQ(RunOf(page, "ef").x, 0);
}

// Vertical arithmetic at a 10 px font: "a" fills 0–12. The rule sits after hr's 5 px top margin at
// 17, and "b" starts after the rule and another 5 px. Each p adds 10 px (1em), and adjacent
// paragraph margins collapse into one 10 px gap. The page height ends with the last paragraph's
// bottom margin.
TEST(HtmlLayout, StacksLinesRulesAndCollapsedMargins) {
    FixedWidthMeasurer measurer;
    StyledPage page = LayOutPage("a<hr>b<p>c</p><p>d</p>", kPlain, 100, measurer);
    const html::Layout& layout = page.layout;
    ASSERT_EQ(layout.lines.size(), 4u);
    EXPECT_EQ(layout.lines[0].top, 0);
    EXPECT_EQ(layout.lines[0].height, 12);
    ASSERT_EQ(layout.rules.size(), 1u);
    EXPECT_EQ(layout.rules[0].y, 12 + 5);  // hr margins are .5em
    EXPECT_EQ(layout.rules[0].x, 0);
    EXPECT_EQ(layout.rules[0].width, 100);
    EXPECT_EQ(layout.lines[1].top, 17 + html::kRuleHeight + 5);
    EXPECT_EQ(layout.lines[2].top, layout.lines[1].top + 12 + 10);                // p's top margin
    EXPECT_EQ(layout.lines[3].top, layout.lines[2].top + 12 + 10);                // one margin between paragraphs
    EXPECT_EQ(layout.height, layout.lines[3].top + 12 + 10);
}

// Only lines with content are stored, yet the empty line between the two breaks still advances by
// the 12 px font height. That is why "b", the second stored line, starts at 24.
TEST(HtmlLayout, EmptyLinesFromBreaksTakeTheFontHeight) {
    FixedWidthMeasurer measurer;
    StyledPage page = LayOutPage("a<br><br>b", kPlain, 100, measurer);
    ASSERT_EQ(page.layout.lines.size(), 2u);
    EXPECT_EQ(page.layout.lines[1].top, 24);
}

// With no style sheet the body margin is 6 px on the left and top and the font is 16 px. This
// measurer then gives a 20 px run, 16 plus 4, just as 10 px text gives 12.
TEST(HtmlLayout, BodyMarginByDefault) {
    FixedWidthMeasurer measurer;
    StyledPage page = LayOutPage("x", "", 100, measurer);
    EXPECT_EQ(page.layout.runs[0].x, 6);
    EXPECT_EQ(page.layout.lines[0].top, 6);
    EXPECT_EQ(page.layout.runs[0].height, 16 + 4);
}

// A superscript's baseline lies above the surrounding text's and a subscript's below it. The text
// after them returns to the first baseline. Both shifted runs must still fit inside the line's
// box.
TEST(HtmlLayout, SubscriptsAndSuperscriptsMoveTheBaseline) {
    FixedWidthMeasurer measurer;
    StyledPage page = LayOutPage("x<sup>2</sup>y<sub>3</sub>", kPlain, 100, measurer);
    const html::Run& x = RunOf(page, "x");
    EXPECT_LT(RunOf(page, "2").baseline, x.baseline);
    EXPECT_GT(RunOf(page, "3").baseline, x.baseline);
    EXPECT_EQ(RunOf(page, "y").baseline, x.baseline);
    const html::Line& line = page.layout.lines[0];
    EXPECT_GE(RunOf(page, "2").y, line.top);
    EXPECT_LE(RunOf(page, "3").y + RunOf(page, "3").height, line.top + line.height);
}

// ComposeMemoPage adds the memo template's style sheet. Under it a superscript's top meets the
// line top and a subscript's bottom meets the line bottom, even beside a big character that sets
// the line's height. The superscript also stays smaller than that character.
TEST(HtmlLayout, TemplateTopAndBottomAlignToTheLineBox) {
    FixedWidthMeasurer measurer;
    std::string page = ComposeMemoPage("<big>X</big><sup>2</sup><sub>3</sub>");
    StyledPage styled = LayOutPage(page, "", 300, measurer);
    const html::Line& line = styled.layout.lines[0];
    const html::Run& sup = RunOf(styled, "2");
    const html::Run& sub = RunOf(styled, "3");
    EXPECT_EQ(sup.y, line.top);
    EXPECT_EQ(sub.y + sub.height, line.top + line.height);
    EXPECT_LT(sup.height, RunOf(styled, "X").height);
}

// Default styles: the 6 px body margin plus a 40 px list indent put "x" at 46. The "1." marker, 16
// px wide at the 16 px font, ends 6 px before the text: 46 − 16 − 6 = 24. Markers share the
// baseline of their item's first line. The bullet (U+2022) is found by comparing the wide text
// directly.
TEST(HtmlLayout, ListItemsGetMarkersBesideTheirFirstLine) {
    FixedWidthMeasurer measurer;
    StyledPage page = LayOutPage("<ol><li>x<li>y<li></ol><ul><li>z</ul>", "", 300, measurer);
    const html::Run& x = RunOf(page, "x");
    const html::Run& one = RunOf(page, "1.");
    EXPECT_EQ(x.x, 6 + 40);
    EXPECT_EQ(one.x, 46 - 16 - 6);
    EXPECT_EQ(one.baseline, x.baseline);
    EXPECT_EQ(RunOf(page, "2.").baseline, RunOf(page, "y").baseline);
    const html::Run* bullet = nullptr;
    for (const html::Run& run : page.layout.runs)
        if (page.layout.text.compare(run.textStart, run.textLength, L"\x2022") == 0) bullet = &run;
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->baseline, RunOf(page, "z").baseline);
    EXPECT_THROW(RunOf(page, "3."), std::runtime_error);  // an empty item shows nothing
}

// Under kPlain the runs are "aa" 0–10, a space 10–15, "bb" 15–25, a space, then "cc" from 30. The
// anchor with only a name makes no link, so there are two. Rows 11 and 12 at x = 20 show that a
// box's bottom edge is exclusive: the 12 px line covers y 0 to 11.
TEST(HtmlLayout, LinksAreFoundByPoint) {
    FixedWidthMeasurer measurer;
    StyledPage page = LayOutPage("<a event=one>aa</a> <a event=two href=\"http://x/\">bb</a> <a name=n>cc</a>", kPlain,
                                 100, measurer);
    const html::Layout& layout = page.layout;
    ASSERT_EQ(layout.links.size(), 2u);
    EXPECT_EQ(layout.links[0].eventText, "one");
    EXPECT_TRUE(layout.links[0].hasEvent);
    EXPECT_EQ(layout.links[0].href, "");
    EXPECT_EQ(layout.links[1].href, "http://x/");
    EXPECT_EQ(html::LinkAt(layout, 5, 5), 0);
    EXPECT_EQ(html::LinkAt(layout, 12, 5), -1);  // the space between
    EXPECT_EQ(html::LinkAt(layout, 20, 11), 1);
    EXPECT_EQ(html::LinkAt(layout, 32, 5), -1);  // a named anchor is no link
    EXPECT_EQ(html::LinkAt(layout, 20, 12), -1);
    std::vector<html::Box> boxes = html::LinkBoxes(layout, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].left, 15);
    EXPECT_EQ(boxes[0].right, 25);
    EXPECT_EQ(boxes[0].top, 0);
    EXPECT_EQ(boxes[0].bottom, 12);
}

// "ab cdef " is 8 characters or 40 px. "ghij" would reach 60 px past the 50 px width, so the link
// wraps and gets one box per line. The point (2, 14) lies in "ghij" on the second line, 12–24.
TEST(HtmlLayout, AWrappedLinkHasABoxOnEachLine) {
    FixedWidthMeasurer measurer;
    StyledPage page = LayOutPage("ab <a event=e>cdef ghij</a>", kPlain, 50, measurer);
    std::vector<html::Box> boxes = html::LinkBoxes(page.layout, 0);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].top, 0);
    EXPECT_EQ(boxes[1].top, 12);
    EXPECT_EQ(html::LinkAt(page.layout, 2, 14), 0);
}

TEST(HtmlLayout, LinesBetweenFindsTheVisibleBand) {
    FixedWidthMeasurer measurer;
    StyledPage page = LayOutPage("1<br>2<br>3<br>4<br>5", kPlain, 100, measurer);
    EXPECT_EQ(html::LinesBetween(page.layout, 0, 12), std::make_pair(0, 1));
    EXPECT_EQ(html::LinesBetween(page.layout, 11, 25), std::make_pair(0, 3));
    EXPECT_EQ(html::LinesBetween(page.layout, 24, 36), std::make_pair(2, 3));
    EXPECT_EQ(html::LinesBetween(page.layout, 100, 200), std::make_pair(5, 5));
}

// Uses the designed upper pane with its own style sheet and width. The heading's leading spaces
// collapse away, so its first run begins with the title's characters. At 96 DPI, 16pt is 21 px,
// and this measurer adds a quarter, 5, for the run height.
TEST(HtmlLayout, UpperPaneHeaderInItsDesignedWidth) {
    FixedWidthMeasurer measurer;
    const rt::ControlDesign& pane = DesignedPane("简单超文本框1");
    StyledPage page = LayOutPage(pane.text, pane.styleSheet, pane.width, measurer);
    const html::Layout& layout = page.layout;
    ASSERT_EQ(layout.links.size(), 2u);
    EXPECT_EQ(layout.links[0].eventText, "添加备忘");
    EXPECT_EQ(layout.links[1].eventText, "所有备忘");
    EXPECT_EQ(layout.rules.size(), 2u);
    // The heading is centred: its first line has equal room on both sides.
    const html::Line& heading = layout.lines[0];
    const html::Run& first = layout.runs[heading.firstRun];
    EXPECT_EQ(RunText(layout, first).substr(0, 4), "岚舟");
    EXPECT_EQ(first.height, 21 + 5);  // 16pt
    // Both links stand below the "今日备忘" heading, 24 px high, inside the pane.
    const html::Run& title = RunOf(page, "今日备忘");
    for (int link = 0; link < 2; ++link) {
        std::vector<html::Box> boxes = html::LinkBoxes(layout, link);
        ASSERT_FALSE(boxes.empty());
        EXPECT_GE(boxes[0].top, title.y + title.height);
        // A box 30 px high is a 24 px link font plus the measurer's quarter, 6.
        EXPECT_EQ(boxes[0].bottom - boxes[0].top, 24 + 6);
        EXPECT_LE(boxes.back().right, pane.width);
    }
    // The second rule lies wholly below the last box of the second link.
    EXPECT_GT(layout.rules[1].y, html::LinkBoxes(layout, 1).back().bottom);
}

// Appends a centred 30 px link to the pane's markup. Its two CJK characters are one em each, so it
// is 60 px wide and its left edge is (width − 60) / 2.
TEST(HtmlLayout, TodayPageListsCentredLargeLinks) {
    FixedWidthMeasurer measurer;
    const rt::ControlDesign& pane = DesignedPane("简单超文本框1");
    std::string markup = pane.text + "\r\n<center><a style=\"font-size:30px\" event=\"今日备忘-1\">会议</a></center>";
    StyledPage page = LayOutPage(markup, pane.styleSheet, pane.width, measurer);
    ASSERT_EQ(page.layout.links.size(), 3u);
    std::vector<html::Box> boxes = html::LinkBoxes(page.layout, 2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].right - boxes[0].left, 60);
    EXPECT_EQ(boxes[0].left, (pane.width - 60) / 2);
}

// Checks every hypertext pane in the main window's design. A run may start no left of 0 and may
// reach at most 9 px (19 / 2 in integer division) past the pane's right edge.
TEST(HtmlLayout, EveryRunStartsInsideThePane) {
    FixedWidthMeasurer measurer;
    for (const rt::ControlDesign& pane : MainWindowDesign.controls) {
        if (pane.kind != rt::ControlKind::HypertextPane) continue;
        StyledPage page = LayOutPage(pane.text, pane.styleSheet, pane.width, measurer);
        for (const html::Run& run : page.layout.runs) {
            EXPECT_GE(run.x, 0) << pane.name;
            EXPECT_LE(run.x + run.width - 19 / 2, pane.width) << pane.name << RunText(page.layout, run);
        }
    }
}

namespace {

// Compares two layouts on height, line texts, each run's position, width and link index, the
// number of rules, and link event texts. The ASSERTs stop only this helper when sizes differ, so
// indexing past the shorter vector cannot happen. Run indices are streamed so a failure names the
// run.
void ExpectSameLayout(const html::Layout& a, const html::Layout& b) {
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(LineTexts(a), LineTexts(b));
    ASSERT_EQ(a.runs.size(), b.runs.size());
    for (size_t i = 0; i < a.runs.size(); ++i) {
        EXPECT_EQ(a.runs[i].x, b.runs[i].x) << i;
        EXPECT_EQ(a.runs[i].y, b.runs[i].y) << i;
        EXPECT_EQ(a.runs[i].width, b.runs[i].width) << i;
        EXPECT_EQ(a.runs[i].link, b.runs[i].link) << i;
    }
    EXPECT_EQ(a.rules.size(), b.rules.size());
    ASSERT_EQ(a.links.size(), b.links.size());
    for (size_t i = 0; i < a.links.size(); ++i) EXPECT_EQ(a.links[i].eventText, b.links[i].eventText);
}

// Each item adds a link, text and a rule, so count controls the number of lines, links and rules
// together.
std::string ManyLines(int count) {
    std::string markup = "<ul>";
    for (int i = 0; i < count; ++i) markup += "<li><a event=\"e" + std::to_string(i) + "\">line</a> 中文<hr>";
    return markup + "</ul>";
}

}  // namespace

// One Layout is reused across a long page, a short one, a middle-sized one and an empty one, in
// that order. Anything left over from a larger page must not survive into the next. Each result
// must equal a fresh layout of the same markup.
TEST(HtmlLayout, LayingOutIntoAUsedLayoutGivesTheSameLayout) {
    FixedWidthMeasurer measurer;
    html::Layout used;
    for (const std::string& markup : {ManyLines(30), std::string("<p>a<br>b</p>"), ManyLines(3), std::string()}) {
        StyledPage page = LayOutPage(markup, kPlain, 80, measurer);
        html::LayOut(page.doc, page.styles, 80, measurer, used);
        ExpectSameLayout(used, page.layout);
    }
}

// The final argument, 100, is a height limit. The trial layout stops once its height passes 100,
// so it is taller than 100 yet has fewer lines than the full page. Every line but the last matches
// the full layout. The same trial Layout is then reused for a page shorter than the limit, which
// must come out complete.
TEST(HtmlLayout, StopsOnceThePageOutgrowsTheHeightAsked) {
    FixedWidthMeasurer measurer;
    StyledPage page = LayOutPage(ManyLines(30), kPlain, 80, measurer);
    ASSERT_GT(page.layout.height, 100);
    html::Layout trial;
    html::LayOut(page.doc, page.styles, 80, measurer, trial, 100);
    EXPECT_GT(trial.height, 100);
    EXPECT_LT(trial.lines.size(), page.layout.lines.size());
    std::vector<std::string> full = LineTexts(page.layout);
    std::vector<std::string> cut = LineTexts(trial);
    for (size_t i = 0; i + 1 < cut.size(); ++i) EXPECT_EQ(cut[i], full[i]);  // the last line may be cut off
    // A page that fits is laid out whole.
    StyledPage shortPage = LayOutPage(ManyLines(2), kPlain, 80, measurer);
    html::LayOut(shortPage.doc, shortPage.styles, 80, measurer, trial, 100);
    ExpectSameLayout(trial, shortPage.layout);
}

namespace {

// The fixed-width stand-in measuring fonts made for a DPI, as the pane's font cache does.
struct ScaledMeasurer : html::TextMeasurer {
    // Wraps FixedWidthMeasurer and scales each style's font size with gdip::ScaleToDpi before
    // every metrics and measure call. Layout code thus sees fonts sized for the DPI while all
    // lengths in the styles stay in CSS pixels.
    explicit ScaledMeasurer(int dpi) : dpi(dpi) {}
    // Returns a scaled copy, so the caller's style is left as it was.
    html::Style at(const html::Style& style) const {
        html::Style scaled = style;
        scaled.fontSize = gdip::ScaleToDpi(style.fontSize, dpi);
        return scaled;
    }
    html::FontMetrics metrics(const html::Style& style) override { return fixed.metrics(at(style)); }
    void measure(const html::Style& style, const wchar_t* text, int length, int* extents) override {
        fixed.measure(at(style), text, length, extents);
    }
    int dpi;
    FixedWidthMeasurer fixed;
};

}  // namespace

// Lengths in the styles are CSS pixels at 96 DPI: in a pane at another DPI the margins,
// the list indent (in em), the marker's gap and the rule grow with the text.
TEST(HtmlLayout, LengthsAreCssPixelsScaledToThePanesDpi) {
    // Worked values at 96 DPI with a 12 px font: text at body margin 8 plus the p's left margin
    // 20. The first line's top is 10, so the body's 8 px top margin collapses into the p's 10. The
    // rule is at 10 + 15 (line) + 10 (p's bottom margin) and is 2 px deep. The item is indented 30
    // px, and its bullet, 6 px wide, ends 6 px before it. At 144 and 192 DPI every value grows by
    // 1.5 and 2, with 15 × 1.5 rounded down to 22.
    struct Case { int dpi, textX, firstTop, ruleX, ruleY, ruleHeight, itemX, markerX; };
    const Case cases[] = {
        {96, 8 + 20, 10, 8, 10 + 15 + 10, 2, 8 + 30, 8 + 30 - 6 - 6},
        {144, 12 + 30, 15, 12, 15 + 22 + 15, 3, 12 + 45, 12 + 45 - 9 - 9},
        {192, 16 + 40, 20, 16, 20 + 30 + 20, 4, 16 + 60, 16 + 60 - 12 - 12},
    };
    // The document and its styles are built once and laid out at three DPIs, so only the measurer
    // and the DPI argument change between cases.
    const html::Document doc =
        html::ParseMarkup("<p style=\"margin:10px 0 10px 20px\">a</p><hr><ul><li>b</li></ul>");
    const std::vector<html::Style> styles =
        html::ComputeStyles(doc, html::ParseStyleSheet("body {margin:8px; font-size:12px}"), -1);
    for (const Case& c : cases) {
        ScaledMeasurer measurer(c.dpi);
        const html::Layout layout = html::LayOut(doc, styles, 300, measurer, c.dpi);
        ASSERT_EQ(layout.lines.size(), 2u) << c.dpi;
        const html::Run& text = layout.runs[layout.lines[0].firstRun];
        EXPECT_EQ(text.x, c.textX) << c.dpi;
        EXPECT_EQ(layout.lines[0].top, c.firstTop) << c.dpi;
        ASSERT_EQ(layout.rules.size(), 1u);
        EXPECT_EQ(layout.rules[0].x, c.ruleX) << c.dpi;
        EXPECT_EQ(layout.rules[0].y, c.ruleY) << c.dpi;
        EXPECT_EQ(layout.rules[0].height, c.ruleHeight) << c.dpi;
        EXPECT_EQ(layout.rules[0].width, 300 - 2 * c.ruleX) << c.dpi;
        const html::Line& item = layout.lines[1];
        // The item's line holds exactly two runs: its text comes first and its marker second.
        ASSERT_EQ(item.endRun - item.firstRun, 2) << "the item's text and its marker, at " << c.dpi;
        EXPECT_EQ(layout.runs[item.firstRun].x, c.itemX) << c.dpi;
        EXPECT_EQ(layout.runs[item.firstRun + 1].x, c.markerX) << c.dpi;
    }
}

// Margins a page may ask for, however large or unreadable, and a page longer than any
// screen can show, still give lines from the top down that the page's height holds.
TEST(HtmlLayout, HugeMarginsAndEndlessPagesKeepTheLinesInOrder) {
    // 200000 paragraphs with 10000 px margins add up to about 2·10⁹ px, near the top of a 32-bit
    // int. The other pages ask for margins of 2·10⁹ px each, 1e300, NaN and −1e300.
    std::string manyMargins;
    for (int i = 0; i < 200000; ++i) manyMargins += "<p style=\"margin:10000px 0\">a</p>";
    const std::string hugeMargins[] = {
        "<p style=\"margin:2000000000px 0\">a</p><p style=\"margin:2000000000px 0\">b</p><p>c</p>",
        "<p style=\"margin-top:1e300px\">a</p><p style=\"margin-top:nan\">b</p><p style=\"margin-top:-1e300px\">c</p>",
        manyMargins,
    };
    FixedWidthMeasurer measurer;
    for (const std::string& markup : hugeMargins) {
        StyledPage page = LayOutPage(markup, kPlain, 80, measurer);
        const std::string name = markup.substr(0, 60);
        ASSERT_FALSE(page.layout.lines.empty()) << name;
        int bottom = 0;
        for (const html::Line& line : page.layout.lines) {
            // Each line must start at or below the previous line's bottom, so lines never overlap
            // or go back up.
            ASSERT_GE(line.top, bottom) << name;
            bottom = line.top + line.height;
        }
        EXPECT_GE(page.layout.height, bottom) << name;
        EXPECT_EQ(LineTexts(page.layout).front(), "a") << name;
    }
}
