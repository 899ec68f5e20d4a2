/*
 * Turns a Forwarded description into a Member that calls the current page object by name and
 * converts its answer to the declared type. The two modifiers work on a temporary and move it on,
 * so they can be chained before the conversion.
 */
#include "component/facade/forwarding.h"

#include "component/facade/wagerlink.h"

namespace zq::wagerlink {

Forwarded Forwarded::answeredBy(const char* member) &&
{
    pageMember = member;
    return std::move(*this);
}

Forwarded Forwarded::failingWith(std::optional<Variant> value) &&
{
    failure = std::move(value);
    return std::move(*this);
}

Forwarded::operator Members() const
{
    // Everything is captured by value, since the description is usually a temporary that is gone
    // when the host calls.
    const auto run = [pageMember = QString(pageMember), result = result,
                      failure = failure](Object& facade, std::span<Variant> arguments) {
        try {
            const Ref<Page> page = dynamic_cast<clsWagerlink&>(facade).currentPage();
            const Variant answer = page->callByReference(pageMember, arguments);
            // A member that is declared without a type drops the page's answer.
            return result.kind ? result.convert(answer) : Variant();
        } catch (...) {
            if (!failure)
                throw;
            return *failure;
        }
    };
    return Member{name, kind, parameters, result, run};
}

Forwarded record(const char* name, const char* className)
{
    return {name, Member::Kind::Get, {}, {className, Variant::Kind::Object}, nullptr};
}

} // namespace zq::wagerlink
