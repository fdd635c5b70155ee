/*
 * Passes each prompt to one process-wide handler and returns its answer, or falls back to the
 * standard error when none is set.
 */
#include "sumvale/model/program/ModelMessages.h"

#include <cstdio>

#include "platform/core/MessageBoxCodes.h"

namespace Sumvale {

namespace {

ModelMessageHandler& Handler() {
    // Built on first use, so it exists however early a handler is installed.
    static ModelMessageHandler handler;
    return handler;
}

} // namespace

void SetModelMessageHandler(ModelMessageHandler handler) {
    Handler() = std::move(handler);
}

int ShowModelMessage(const std::string& Prompt, int Style) {
    if (Handler())
        return Handler()(Prompt, Style);
    std::fprintf(stderr, "Sumvale: %s\n", Prompt.c_str());
    return platform::vbOK;
}

} // namespace Sumvale
