// The result of a file-stream operation: the data of the last read and the error record.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "filesystem/Error.h"

namespace QvFileSystem {

class FileStreamResult {
public:
    bool Succeeded() const { return !mError->Occured(); }
    // The record made with the result; it is never replaced.
    const std::shared_ptr<QvFileSystem::Error>& Error() const { return mError; }
    const std::string& Value() const { return mValue; }
    // Empties Value and clears the record, which keeps its RaiseRuntime.
    void Clear();

    // For the stream that owns the result.
    void SetValue(std::string value) { mValue = std::move(value); }
    // Adds to Value in place, so that reading line after line reuses its memory.
    void AppendValue(std::string_view part) { mValue.append(part); }

private:
    std::string mValue;
    std::shared_ptr<QvFileSystem::Error> mError = std::make_shared<QvFileSystem::Error>();
};

} // namespace QvFileSystem
