#pragma once

#include "component/typelib/types.h"

// Members of the facade that only pass the call on, by name, to the current page object.
namespace zq::wagerlink {

struct Forwarded {
    const char* name;
    Member::Kind kind;
    Parameters parameters;
    Type result;
    // What the host gets when there is no page object, it lacks the member, or the member fails. Without
    // one the host gets the error.
    std::optional<Variant> failure;
    const char* pageMember = name;

    Forwarded answeredBy(const char* member) &&;
    Forwarded failingWith(std::optional<Variant> value) &&;

    operator Members() const;
};

// A method that fails with False, 0 or the empty text.
template <typename Result = bool>
Forwarded command(const char* name, Parameters parameters = {})
{
    return {name, Member::Kind::Method, std::move(parameters), typeOf<Result>(), Result()};
}

// A property that fails likewise.
template <typename Result>
Forwarded reading(const char* name, Parameters parameters = {})
{
    return {name, Member::Kind::Get, std::move(parameters), typeOf<Result>(), Result()};
}

// A property that gives an object of the class, or none.
Forwarded record(const char* name, const char* className);

} // namespace zq::wagerlink
