/*
 * Works out which words a file manager would start a program with, given an entry's Exec line and
 * the selected files, without running anything. ReadKeyFile undoes the escapes of the key file,
 * and its values then go to one of three expanders. ExpandDesktopExec removes the quoting first
 * and adds the files as finished words; ExpandGLibExec and ExpandNemoExec put quoted files into
 * the text first and let ShellWords split the result. An empty optional means that the line or
 * file is rejected, and the callers pass it on. No state is kept between calls.
 */
#include "sumvale/desktop/tests/EntryExpander.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <string_view>

namespace desktoptest {

namespace {

using Words = std::optional<std::vector<std::string>>;

bool IsOneOf(char c, std::string_view set) {
    return set.find(c) != std::string_view::npos;
}

// Undoes the first of two layers of escaping; the quoting of the Exec line is a second one, undone
// later. Two backslashes and an 's' give one backslash and an 's', not a blank, because the second
// backslash is consumed with the first. An unknown escape, or a lone backslash at the end, rejects
// the value.
std::optional<std::string> KeyFileString(std::string_view raw) {
    std::string value;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            value += raw[i];
            continue;
        }
        if (++i == raw.size())
            return std::nullopt;
        switch (raw[i]) {
        case 's':
            value += ' ';
            break;
        case 'n':
            value += '\n';
            break;
        case 't':
            value += '\t';
            break;
        case 'r':
            value += '\r';
            break;
        case '\\':
            value += '\\';
            break;
        default:
            return std::nullopt;
        }
    }
    return value;
}

// Inside single quotes only the single quote itself is special: it closes the quotes, follows
// escaped, and opens them again. So it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A double-quoted word of a shell line from Start (the opening quote); nullopt when it does not
// end.
std::optional<std::size_t> DoubleQuoted(const std::string& line, std::size_t start,
                                        std::string& word) {
    std::size_t i = start + 1;
    for (; i < line.size() && line[i] != '"'; ++i) {
        // Within double quotes a backslash escapes only these five characters. Before any other it
        // stays in the word, and the next round adds the character after it. A backslash before a
        // line break vanishes together with the break.
        if (line[i] == '\\' && i + 1 < line.size() && IsOneOf(line[i + 1], "$`\"\\\n")) {
            if (line[++i] != '\n')
                word += line[i];
        } else {
            word += line[i];
        }
    }
    if (i == line.size())
        return std::nullopt;
    // The position just after the closing quote, where the caller goes on with the same word.
    return i + 1;
}

// The arguments of a Desktop Entry Exec line with their quoting undone; Quoted says which were
// quoted.
struct ExecArgument {
    std::string Text;
    // Needed because a quoted "%F" is not a list of files: ExpandDesktopExec expands the code only
    // in an unquoted argument.
    bool Quoted;
};

// Stricter than a shell: an argument is quoted as a whole or not at all, and only blanks separate
// arguments.
std::optional<std::vector<ExecArgument>> UnquoteExec(const std::string& exec) {
    std::vector<ExecArgument> arguments;
    for (std::size_t i = 0; i < exec.size();) {
        if (exec[i] == ' ') {
            ++i;
            continue;
        }
        std::string text;
        if (exec[i] != '"') {
            for (; i < exec.size() && exec[i] != ' '; ++i) {
                // The double quote is in this set too, so a quote that opens in the middle of a
                // word, as in a"b", is rejected.
                if (IsOneOf(exec[i], "\t\n\"'\\><~|&;$*?#()`"))
                    return std::nullopt; // a reserved character must be quoted
                text += exec[i];
            }
            arguments.push_back({text, false});
            continue;
        }
        for (++i; i < exec.size() && exec[i] != '"'; ++i) {
            if (exec[i] == '`' || exec[i] == '$')
                return std::nullopt; // to be escaped inside quotes
            if (exec[i] == '\\') {
                // Only these four characters may follow a backslash here. The step over the
                // backslash lets the line after this block add the escaped character itself.
                if (i + 1 == exec.size() || !IsOneOf(exec[i + 1], "\"`$\\"))
                    return std::nullopt;
                ++i;
            }
            text += exec[i];
        }
        // Rejects a quote that does not end and text stuck to the closing one, as in "a"b.
        if (i == exec.size() || (i + 1 < exec.size() && exec[i + 1] != ' '))
            return std::nullopt;
        ++i;
        arguments.push_back({text, true});
    }
    return arguments;
}

// The field codes of one argument other than a lone %f or %F: %% is a percent sign, any other
// code makes the line invalid.
std::optional<std::string> LiteralCodes(const std::string& text) {
    // 100%% gives 100%, while a single '%' at the end is rejected. So is a %F that is quoted or
    // part of a longer argument, since the caller has already dealt with the ones standing alone.
    std::string value;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            value += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '%') {
            value += '%';
            ++i;
        } else {
            return std::nullopt;
        }
    }
    return value;
}

// Puts a path between the marks that the entry's Quote value selects. With no quotes or with
// backticks nothing in the path is escaped, apart from blanks if asked for.
std::string EnclosedForNemo(const std::string& path, const std::string& quote, bool escapeSpaces) {
    std::string inside;
    for (char c : path) {
        if (quote == "double" && IsOneOf(c, "\\\"$`"))
            inside += '\\';
        // Together with the character added below this makes '\'' of a single quote.
        if (quote == "single" && c == '\'')
            inside += "'\\'";
        inside += c;
        // The blank has just been added, so inserting at size - 1 puts the backslash in front of
        // it. That helps an unquoted path only: between double quotes ShellWords keeps the
        // backslash as part of the name.
        if (escapeSpaces && c == ' ')
            inside.insert(inside.size() - 1, "\\");
    }
    const std::string mark = quote == "double"     ? "\""
                             : quote == "single"   ? "'"
                             : quote == "backtick" ? "`"
                                                   : "";
    return mark + inside + mark;
}

// The line with its field codes replaced: "%%" by a percent sign, a code of Codes by what Insert
// gives for it; nullopt for any other code.
std::optional<std::string> ReplaceCodes(const std::string& exec, std::string_view codes,
                                        const std::function<std::string(char)>& insert) {
    std::string line;
    // The inserted text is not scanned again, so a file named "%F %f" keeps its percent signs. A
    // '%' at the very end moves i to the size of the line, fails both checks below and is
    // rejected.
    for (std::size_t i = 0; i < exec.size(); ++i) {
        if (exec[i] != '%') {
            line += exec[i];
        } else if (++i < exec.size() && exec[i] == '%') {
            line += '%';
        } else if (i < exec.size() && IsOneOf(exec[i], codes)) {
            line += insert(exec[i]);
        } else {
            return std::nullopt;
        }
    }
    return line;
}

} // namespace

std::optional<KeyFile> ReadKeyFile(const std::string& Text) {
    KeyFile file;
    std::string group;
    std::istringstream lines(Text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            group = line.substr(1, line.size() - 2);
            // Creates the group even if no key follows. A group that appears twice is merged into
            // one.
            file[group];
            continue;
        }
        const std::size_t equals = line.find('=');
        // Rejects the whole file when a key comes before the first group, or when a line has no
        // '=' or no key in front of it.
        if (group.empty() || equals == std::string::npos || equals == 0)
            return std::nullopt;
        std::string key = line.substr(0, equals);
        while (!key.empty() && key.back() == ' ')
            key.pop_back();
        // The first '=' splits the line, so a value may hold more of them. Blanks after it are
        // dropped, but those at the end of the value stay.
        std::string_view raw = std::string_view(line).substr(equals + 1);
        while (!raw.empty() && raw.front() == ' ')
            raw.remove_prefix(1);
        const auto value = KeyFileString(raw);
        if (!value)
            return std::nullopt;
        // A key given twice in a group keeps its last value.
        file[group][key] = *value;
    }
    return file;
}

// Splits as a shell does but expands nothing: '$' and backticks come through as plain characters.
// The word is optional so that '' gives an empty word, while a run of blanks gives none.
std::optional<std::vector<std::string>> ShellWords(const std::string& Line) {
    std::vector<std::string> words;
    std::optional<std::string> word;
    for (std::size_t i = 0; i < Line.size();) {
        const char c = Line[i];
        if (IsOneOf(c, " \t\n")) {
            if (word)
                words.push_back(*word);
            word.reset();
            ++i;
        } else if (c == '#' && !word) {
            // A '#' starts a comment only where no word has begun, so a#b stays whole. Reading
            // resumes at the line break, or at the end if there is none.
            i = Line.find('\n', i) == std::string::npos ? Line.size() : Line.find('\n', i);
        } else if (c == '\\') {
            if (i + 1 == Line.size())
                return std::nullopt;
            // A backslash before a line break joins the two lines: both are skipped and no word is
            // begun.
            if (Line[i + 1] != '\n')
                word = word.value_or("") + Line[i + 1];
            i += 2;
        } else if (c == '\'') {
            const std::size_t end = Line.find('\'', i + 1);
            if (end == std::string::npos)
                return std::nullopt;
            // Neighbouring pieces join into one word, so 'it'\''s' comes back as it's, the reverse
            // of ShellQuote.
            word = word.value_or("") + Line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else if (c == '"') {
            std::string inside;
            const auto next = DoubleQuoted(Line, i, inside);
            if (!next)
                return std::nullopt;
            word = word.value_or("") + inside;
            i = *next;
        } else {
            word = word.value_or("") + c;
            ++i;
        }
    }
    if (word)
        words.push_back(*word);
    // A line with nothing but blanks or a comment has no program to start and counts as rejected.
    if (words.empty())
        return std::nullopt;
    return words;
}

// The files are added after the unquoting, so their names pass through unchanged whatever they
// hold. With no files, %F and %f add no word at all, not an empty one.
std::optional<std::vector<std::string>> ExpandDesktopExec(const std::string& Exec,
                                                          const std::vector<std::string>& Files) {
    const auto arguments = UnquoteExec(Exec);
    if (!arguments || arguments->empty())
        return std::nullopt;
    std::vector<std::string> words;
    for (const ExecArgument& argument : *arguments) {
        if (!argument.Quoted && argument.Text == "%F") {
            words.insert(words.end(), Files.begin(), Files.end());
        } else if (!argument.Quoted && argument.Text == "%f") {
            if (!Files.empty())
                words.push_back(Files.front());
        } else {
            const auto literal = LiteralCodes(argument.Text);
            if (!literal)
                return std::nullopt;
            words.push_back(*literal);
        }
    }
    return words;
}

std::optional<std::vector<std::string>> ExpandGLibExec(const std::string& Exec,
                                                       const std::vector<std::string>& Files) {
    // Each file is quoted before it goes into the text. If the entry quotes the code itself, the
    // file a turns "%F" into "'a'", and the single quotes end up in the name, so such an entry
    // fails the comparison.
    const auto line = ReplaceCodes(Exec, "fF", [&Files](char code) {
        std::string files;
        for (std::size_t f = 0;
             f < (code == 'f' ? std::min<std::size_t>(1, Files.size()) : Files.size()); ++f)
            files += (f == 0 ? "" : " ") + ShellQuote(Files[f]);
        return files;
    });
    return line ? ShellWords(*line) : std::nullopt;
}

std::optional<std::vector<std::string>> ExpandNemoExec(const std::string& Exec,
                                                       const std::vector<std::string>& Paths,
                                                       const std::string& Quote,
                                                       bool EscapeSpaces) {
    // Both characters must be present, in whatever order, for the line to be taken this way.
    if (Exec.find('<') != std::string::npos && Exec.find('>') != std::string::npos)
        return std::nullopt; // a script of the actions folder
    // Only %F and %% are accepted here; %f, which the other two expanders know, makes the line
    // invalid.
    const auto line = ReplaceCodes(Exec, "F", [&](char) {
        std::string paths;
        for (std::size_t p = 0; p < Paths.size(); ++p)
            paths += (p == 0 ? "" : " ") + EnclosedForNemo(Paths[p], Quote, EscapeSpaces);
        return paths;
    });
    return line ? ShellWords(*line) : std::nullopt;
}

} // namespace desktoptest
