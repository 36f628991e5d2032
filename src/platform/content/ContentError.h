#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace roomfall {

// One fault in a content file: the file, the JSON pointer of the faulty value and what was wrong.
struct ContentIssue {
    std::string File;
    std::string Path;
    std::string Message;

    std::string Describe() const;
};

// Content that cannot be loaded; carries every issue found, not just the first.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(std::vector<ContentIssue> issues);

    const std::vector<ContentIssue>& Issues() const { return _issues; }

private:
    std::vector<ContentIssue> _issues;
};

} // namespace roomfall
