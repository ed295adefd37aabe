/*
 * Formats a problem as one line of text, leaving out record and line numbers of zero.
 */
#include "ContentProblem.h"

std::string ContentProblem::ToString() const {
    std::string where = file;
    if (record > 0) where += ": record " + std::to_string(record);
    if (line > 0) where += (record > 0 ? " (line " : ": line ") + std::to_string(line) + (record > 0 ? ")" : "");
    return where + ": " + rule + ": " + detail;
}
