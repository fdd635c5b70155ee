// Links of the program's dialogs (the maker's homepage, the support mailbox) and what the user
// reads when one cannot be opened.
#pragma once

#include <string>

namespace Sumvale {

// A mail link to the address with the subject, its blanks left as they are.
std::string MailTarget(const std::string& address, const std::string& subject);

// The link as QuotePath gives it, a blank line and "This link could not be opened.".
std::string LinkFailureMessage(const std::string& target);

} // namespace Sumvale
