#pragma once

#include "component/typelib/types.h"

// Between the values of the public header and our own.
namespace zq::wagerlink {

// Follows a reference. Fails with error 13 for what is no value.
Variant fromHost(const ZqValue& value);

// The host owns the result and gives it back to freeHostValue.
ZqValue toHost(const Variant& value);
void freeHostValue(ZqValue& value);

// Leaves what a member assigned to a parameter in the host's variable, if it passed one.
void assignToHost(const ZqValue& argument, const Variant& value);

void describeToHost(const Error& failure, ZqError* error);

// No exception may reach a host: gives 0, or the number of the error that the call fails with.
template <typename Call>
std::int32_t reportingErrors(ZqError* error, Call&& call) noexcept
{
    try {
        call();
        if (error)
            *error = {};
        return 0;
    } catch (...) {
        const Error failure = currentError();
        describeToHost(failure, error);
        return failure.number();
    }
}

// Fails with error 5 for a pointer that the host left NULL.
template <typename T>
T* required(T* pointer)
{
    if (!pointer)
        throw Error(errors::InvalidCall);
    return pointer;
}

} // namespace zq::wagerlink
