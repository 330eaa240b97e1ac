#pragma once
#include <string>

namespace rt {

// The longest one read may take in all, in milliseconds, so that a silent server can
// never hold up the program's start.
constexpr unsigned kHttpTimeLimitMs = 10000;

// The most a body may hold. The manifest is a few hundred bytes and a web page rarely
// more than a megabyte; a server sending without end would otherwise fill the memory of
// the 32-bit process, and a page is held many times over once it is laid out.
constexpr size_t kHttpSizeLimit = 8 * 1024 * 1024;

// One GET of an http or https address, answered by the server and not by a cache. True
// with the whole body only for status 200; false, leaving body alone, on any failure: a
// body cut short or too long, and the time limit passing.
bool HttpGet(const std::string& url, std::string& body, unsigned limitMs = kHttpTimeLimitMs);

}  // namespace rt
