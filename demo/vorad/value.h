/*
 * Wraps the library's tagged C values in a C++ type that owns them. create makes an object; call
 * and assign both go through invoke, which looks a member up by name, runs it and returns the
 * answer as a new Value. The answer is read through isTrue, number or text, or used as an object
 * for further calls, as in receipt.call("BetDatas").call("Count"). Failures reported by the
 * library and answers of the wrong type both end as a runtime_error.
 */
#pragma once

#include <ZqWagerlink.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

// All the C++ that a host needs around the library's C interface: results free themselves, and a call that
// fails throws.
namespace vorad {

class Value {
public:
    static Value create(const char* identifier)
    {
        Value made;
        ZqError error;
        check(ZqCreateObject(identifier, &made.m_value->as.object, &error), error, identifier);
        // Set only after the check, so a failed creation is never labelled as an object.
        made.m_value->type = ZQ_OBJECT;
        return made;
    }

    // A method, or the reading of a property.
    template <typename... Arguments>
    Value call(const char* member, const Arguments&... arguments) const
    {
        return invoke(member, ZQ_CALL, arguments...);
    }

    void assign(const char* property, const std::string& text) const { invoke(property, ZQ_ASSIGN, text); }

    // The context is a bare pointer that must outlive the listening. SiteVisit declares its page
    // queue before its link for this, so the link is destroyed first.
    void listen(ZqEventSink sink, void* context) const
    {
        ZqError error;
        check(object()->methods->advise(object(), sink, context, nullptr, &error), error, "advise");
    }

    bool isTrue() const { return as(ZQ_BOOLEAN).boolean != ZQ_FALSE; }
    int number() const { return as(ZQ_LONG).integer; }
    std::string text() const { return as(ZQ_TEXT).text; }

private:
    struct Free {
        void operator()(ZqValue* value) const
        {
            ZqFreeValue(value);
            delete value;
        }
    };

    static ZqValue argument(int number) { return {ZQ_LONG, {.integer = number}}; }
    // Borrows the characters, so the string must live until the library call returns.
    static ZqValue argument(const std::string& text) { return {ZQ_TEXT, {.text = text.c_str()}}; }

    static void check(int failure, const ZqError& error, const std::string& what)
    {
        if (failure != 0)
            throw std::runtime_error(what + ": error " + std::to_string(failure) + ", " + error.description);
    }

    template <typename... Arguments>
    Value invoke(const char* name, ZqAccess access, const Arguments&... arguments) const
    {
        const std::array<ZqValue, sizeof...(arguments)> values{argument(arguments)...};
        const ZqObjectMethods& methods = *object()->methods;
        ZqError error;
        int32_t member = 0;
        Value result;
        check(methods.findMember(object(), name, &member, &error), error, name);
        check(methods.invoke(object(), member, access, values.data(), values.size(), result.m_value.get(),
                             &error),
              error, name);
        return result;
    }

    const decltype(ZqValue::as)& as(ZqType type) const
    {
        // A null object counts as the wrong kind, so object() never returns null.
        if (m_value->type != type || (type == ZQ_OBJECT && !m_value->as.object))
            throw std::runtime_error("the library answered with another kind of value");
        return m_value->as;
    }

    ZqObject* object() const { return as(ZQ_OBJECT).object; }

    // Can be moved but not copied, so each value is freed once. A Value that was moved from holds
    // null and must not be read.
    std::unique_ptr<ZqValue, Free> m_value{new ZqValue{}};
};

} // namespace vorad
