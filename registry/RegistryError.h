// The error record of one Registry: the last failure and whether failures are raised.
#pragma once

#include <string>

#include "registry/RegistryConstants.h"

namespace QvRegistry {

class Registry;

class RegistryError {
public:
    // The last failure recorded since creation or the last Clear; successes never clear it.
    QvRegistyErrorConstants Number() const { return mNumber; }
    std::string Description() const;
    bool RaiseRuntime() const { return mRaiseRuntime; }
    void SetRaiseRuntime(bool value) { mRaiseRuntime = value; }
    void Clear() { mNumber = qvregErrorNone; }
    // While true, a value that cannot be read gives the caller's default.
    bool AllowDefaults() const { return mAllowDefaults; }
    void SetAllowDefaults(bool value) { mAllowDefaults = value; }

private:
    friend class Registry; // each Registry makes its own record and alone sets its number
    RegistryError() = default;
    void SetNumber(QvRegistyErrorConstants number) { mNumber = number; }

    QvRegistyErrorConstants mNumber = qvregErrorNone;
    bool mRaiseRuntime = true;
    bool mAllowDefaults = true;
};

} // namespace QvRegistry
