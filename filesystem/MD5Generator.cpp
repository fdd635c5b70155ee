/*
 * Keeps a running MD5 context and passes it to functions looked up in a shared library at run
 * time. Each operation fetches those functions anew, so a missing library surfaces as error 19 on
 * use.
 */
#include "filesystem/MD5Generator.h"

#include "filesystem/HashLibraries.h"
#include "filesystem/LibraryErrors.h"
#include "platform/core/ComError.h"

namespace QvFileSystem {

namespace {

// The header writes the context size as a plain 88; this stops the build if the library's size
// differs.
static_assert(MD5ContextSize == 88 && MD5DigestSize == 16);

const MD5Functions& Library() {
    if (const MD5Functions* functions = MD5Library())
        return *functions;
    platform::RaiseComError(LibraryMissing, "MD5Generator", MissingLibraryText(MD5LibraryFile));
}

} // namespace

MD5Generator::MD5Generator() {
    try {
        Reset();
    } catch (const platform::ComError&) {
    }
}

void MD5Generator::Reset() {
    Library().MD5Init(mContext);
}

platform::Variant MD5Generator::Value() const {
    const MD5Functions& md5 = Library();
    // MD5Final finishes the context it is given, so it gets a duplicate and mContext can take more
    // bytes.
    alignas(8) unsigned char copy[MD5ContextSize] = {};
    md5.MD5DuplicateContext(mContext, copy);
    platform::ByteArray digest;
    digest.Bytes.resize(MD5DigestSize);
    md5.MD5Final(digest.Bytes.data(), copy);
    return platform::Variant(std::move(digest));
}

void MD5Generator::Process(std::string& Value) {
    ProcessBytes(reinterpret_cast<const unsigned char*>(Value.data()), Value.size());
}

void MD5Generator::ProcessBytes(const unsigned char* Bytes, std::size_t Count) {
    const MD5Functions& md5 = Library();
    FeedInRuns(Bytes, Count, [&](const unsigned char* run, std::uint32_t length) {
        md5.MD5Update(mContext, run, length);
    });
}

} // namespace QvFileSystem
