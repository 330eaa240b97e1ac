// Setting content and painting a hypertext pane of the main window's size, for pages of
// every awkward shape at 25, 50, 100 and 200 KB: deep nesting, long runs of text with
// and without spaces, many attributes, entities, tables, and tags never closed. For each
// shape the median time per size and the cost per kilobyte, which stays flat when the
// cost grows linearly with the page.
//   pane_page_shapes_bench.exe [runs]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "bench/printed_pane.h"

namespace {

// Repeats `unit` until the page holds `bytes`, between `head` and `tail`.
std::string Repeated(const std::string& head, const std::string& unit, const std::string& tail, std::size_t bytes) {
    std::string page = head;
    while (page.size() + unit.size() + tail.size() <= bytes) page += unit;
    return page + tail;
}

struct Shape {
    const char* name;
    std::function<std::string(std::size_t)> page;
};

const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> shapes = {
        {"deep nesting, closed", [](std::size_t n) {
             std::string open, close;
             while (open.size() + close.size() + 14 <= n) {
                 open += "<div><b>";
                 close = "</b></div>" + close;
             }
             return open + "深" + close;
         }},
        {"deep nesting, never closed", [](std::size_t n) { return Repeated("", "<div><span><i>字", "", n); }},
        {"one long word", [](std::size_t n) { return Repeated("<p>", "a", "</p>", n); }},
        {"long run of text with spaces", [](std::size_t n) { return Repeated("<p>", "memo 备忘 ", "</p>", n); }},
        {"one tag, many attributes", [](std::size_t n) {
             std::string page = "<a event=\"x\"";
             for (int i = 0; page.size() + 40 <= n; ++i) page += " data-" + std::to_string(i) + "=\"v" + std::to_string(i) + "\"";
             return page + ">链接</a>";
         }},
        {"many tags with attributes", [](std::size_t n) {
             return Repeated("", "<a event=\"e\" href=\"http://x/\" style=\"color:red\" title=\"t\" class=\"c\">链</a> ", "", n);
         }},
        {"entities", [](std::size_t n) { return Repeated("<p>", "&amp;&lt;&gt;&quot;&#20013;&#x6587;&nbsp;&bogus;", "</p>", n); }},
        {"a table of many rows", [](std::size_t n) {
             return Repeated("<table border=1>", "<tr><td>备忘</td><td>2026</td><td>x</td></tr>", "</table>", n);
         }},
        {"tables nested in cells", [](std::size_t n) {
             std::string open, close;
             while (open.size() + close.size() + 60 <= n) {
                 open += "<table><tr><td>a</td><td>";
                 close = "</td></tr></table>" + close;
             }
             return open + "中" + close;
         }},
        {"unclosed paragraphs and list items", [](std::size_t n) { return Repeated("<ul>", "<li><p>项<b>粗", "", n); }},
    };
    return shapes;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::size_t sizes[] = {25 * 1024, 50 * 1024, 100 * 1024, 200 * 1024};
    bench::PrintedPane pane;
    std::printf("%-36s %10s %10s %10s %10s   ms per KB at 25 / 200 KB\n", "page shape", "25 KB", "50 KB", "100 KB",
                "200 KB");
    for (const Shape& shape : Shapes()) {
        double ms[4];
        for (int i = 0; i < 4; ++i) {
            const std::string page = shape.page(sizes[i]);
            ms[i] = bench::MedianMs(runs, [&] { pane.setAndPaint(page, ""); });
        }
        std::printf("%-36s %8.2f ms %8.2f ms %8.2f ms %8.2f ms   %.3f / %.3f (x %.2f)\n", shape.name, ms[0], ms[1],
                    ms[2], ms[3], ms[0] / 25, ms[3] / 200, (ms[3] / 200) / (ms[0] / 25));
        pane.setAndPaint("", "");
    }
    return 0;
}
