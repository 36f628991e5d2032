/*
 * Turns content faults into text, one per line as file, pointer and message; an empty path stands
 * for the whole document and is shown as "/".
 */
#include "content/ContentError.h"

namespace roomfall {

std::string ContentIssue::Describe() const {
    return File + ": " + (Path.empty() ? "/" : Path) + ": " + Message;
}

namespace {

std::string JoinIssues(const std::vector<ContentIssue>& issues) {
    std::string text;
    for (const ContentIssue& issue : issues) {
        if (!text.empty()) {
            text += '\n';
        }
        text += issue.Describe();
    }
    return text;
}

} // namespace

// The base is built first, so the text is joined before the list moves.
ContentError::ContentError(std::vector<ContentIssue> issues)
    : std::runtime_error(JoinIssues(issues)), _issues(std::move(issues)) {
}

} // namespace roomfall
