// A caption split at its access-key marker, the ampersand.
#pragma once

#include <string>

namespace QvInterface {

struct CaptionParts {
    std::string Before;
    std::string AccessKey; // empty, or exactly one character
    std::string After;
};

// The text before the marker, the access key after it (a blank when the marker ends the
// caption) and the rest; doubled ampersands stand for one and are no marker.
CaptionParts SplitAccessKeyCaption(const std::string& Caption);

} // namespace QvInterface
