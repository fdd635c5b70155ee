/*
 * Builds a mail link and the message for a failed link by plain joining; it opens nothing itself.
 */
#include "sumvale/dialogs/LinkMessages.h"

#include "platform/core/QuotePath.h"

namespace Sumvale {

std::string MailTarget(const std::string& address, const std::string& subject) {
    return "mailto:" + address + "?subject=" + subject;
}

std::string LinkFailureMessage(const std::string& target) {
    return platform::QuotePath(target) + "\r\n\r\nThis link could not be opened.";
}

} // namespace Sumvale
