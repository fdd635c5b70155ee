// Emptying the perfect-file cache folder, shared by the installer's clean-up and the main
// program's "Flush Cache" so that both delete exactly the same files.
#pragma once

#include <string>

namespace Sumvale {

enum class CacheListsResult {
    NoIndex,   // the index "Cache.txt" could not be opened: nothing was deleted, except the
               // list files left when there is no index at all
    Deleted,   // every list file the index names was deleted (or was gone), then those no line
               // names, then the index
    ReadFailed // reading the index failed part way: what was deleted stays deleted, the index
               // stays
};

// Deletes the list files that the index of CacheFolder names (CacheIndex.h), whatever form their
// entries have, then the numbered list files that no line names (a copy of the program stopped
// between making a list and writing its line leaves one), then the index, holding the index's
// lock throughout. Only names the cache gives its list files are deleted, only plain files
// directly inside the folder; a folder or file that a symbolic link replaced is never followed,
// and lines naming anything else are skipped. (Tests make the index's reads fail
// through the model's fault of FileOperation::Read on the folder's "Cache.txt".)
CacheListsResult DeleteCacheLists(const std::string& CacheFolder);

} // namespace Sumvale
