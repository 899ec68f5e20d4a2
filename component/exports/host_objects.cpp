/*
 * Presents our objects to a host as handles with a table of plain functions. handOut finds or
 * makes the handle for an object, the functions cast the host's pointer back to that handle and
 * forward to the object, and the last release removes it. Values cross through fromHost and
 * toHost, and errors through reportingErrors. Event connections are noted in the handle, so that
 * they end with it.
 */
#include "component/exports/host_objects.h"

#include "component/exports/host_values.h"
#include "platform/automation/event_source.h"

#include <QScopeGuard>

#include <mutex>
#include <set>
#include <unordered_map>

namespace zq::wagerlink {
namespace {

// The host's references are counted apart from ours: when its last one goes, its sinks must fall silent,
// although a call in progress may keep the object itself alive a little longer.
struct Handle : ZqObject {
    // Keeps the object alive for as long as the handle exists.
    Ref<Object> object;
    std::int32_t references = 0;
    // The connections made through this handle and not yet ended; release ends the rest.
    std::set<EventSource::Cookie> cookies;
};

// An object stays on its thread, but records may be made on any thread and all share this table.
struct Handles {
    std::mutex mutex;
    std::unordered_map<Object*, Handle*> byObject;
};

Handles& handles()
{
    // Never destroyed: a host may release objects from its own exit handlers.
    static auto* const table = new Handles;
    return *table;
}

Handle& handleOf(ZqObject* self)
{
    // The cast is unchecked, so the pointer must be one that handOut gave.
    return *static_cast<Handle*>(self);
}

EventSource& eventSourceOf(const Handle& handle)
{
    if (auto* source = dynamic_cast<EventSource*>(handle.object.get()))
        return *source;
    throw Error(errors::NoSuchMember);
}

std::int32_t addRef(ZqObject* self) noexcept
{
    return ++handleOf(self).references;
}

std::int32_t release(ZqObject* self) noexcept
{
    Handle* handle = &handleOf(self);
    if (--handle->references > 0)
        return handle->references;

    // The object must still be held here. eventSourceOf cannot throw in this loop, although the
    // function is noexcept: a cookie gets into the set only after advise has found the object to
    // be an event source.
    for (const EventSource::Cookie cookie : handle->cookies)
        eventSourceOf(*handle).unadvise(cookie);
    {
        // The entry goes before the handle is deleted, so the table is not left pointing at freed
        // memory. The lock ends before the deletion, because destroying the object may release
        // further handles, which would lock the same non-recursive mutex again.
        const std::lock_guard lock(handles().mutex);
        handles().byObject.erase(handle->object.get());
    }
    delete handle;
    return 0;
}

const char* className(ZqObject* self) noexcept
{
    return handleOf(self).object->classInfo().name();
}

std::int32_t findMember(ZqObject* self, const char* name, std::int32_t* member, ZqError* error) noexcept
{
    return reportingErrors(
        error, [&] { *required(member) = handleOf(self).object->classInfo().idOf(required(name)); });
}

Variant invokeForHost(Object& object, MemberId member, Access access, std::span<const ZqValue> arguments)
{
    std::vector<Variant> passed;
    for (const ZqValue& argument : arguments)
        passed.push_back(fromHost(argument));

    // The member works on a second copy, and comparing it with the first shows what it changed. If
    // it assigns only the second of three arguments, just that one is written back to the host.
    std::vector<Variant> working = passed;
    // Runs on leaving the function, even when invoke throws, so changes made before an error still
    // reach the host.
    const auto writeBack = qScopeGuard([&] {
        for (std::size_t i = 0; i < working.size(); ++i)
            if (working[i] != passed[i])
                assignToHost(arguments[i], working[i]);
    });
    return object.invoke(member, access, working);
}

std::int32_t invoke(ZqObject* self, std::int32_t member, ZqAccess access, const ZqValue* arguments,
                    std::int32_t count, ZqValue* result, ZqError* error) noexcept
{
    ZqValue answer{};
    const std::int32_t number = reportingErrors(error, [&] {
        // A NULL argument pointer is accepted only together with a count of 0.
        if (count < 0 || (count > 0 && !arguments) || (access != ZQ_CALL && access != ZQ_ASSIGN))
            throw Error(errors::InvalidCall);
        const Variant value =
            invokeForHost(*handleOf(self).object, member, access == ZQ_CALL ? Access::Call : Access::Assign,
                          {arguments, static_cast<std::size_t>(count)});
        // Without a place for the result nothing is converted, as a text or an object reference
        // made here would have no one to free it. After an error, answer stays empty and the host
        // gets that.
        if (result)
            answer = toHost(value);
    });
    // Only now: the host may use one variable as an argument and for the result.
    if (result)
        *result = answer;
    return number;
}

EventSink hostSink(ZqEventSink sink, void* context)
{
    // The context is passed back as it came, so the host must keep it valid until the connection
    // ends.
    return [sink, context](EventId event, std::span<const Variant> arguments) {
        std::vector<ZqValue> values;
        // Frees the converted values once the sink is done. A host that wants to keep an object
        // from an event must add its own reference during the call.
        const auto freeValues = qScopeGuard([&] { std::ranges::for_each(values, freeHostValue); });
        for (const Variant& argument : arguments)
            values.push_back(toHost(argument));
        sink(context, event, values.data(), static_cast<std::int32_t>(values.size()));
    };
}

std::int32_t advise(ZqObject* self, ZqEventSink sink, void* context, std::int32_t* cookie,
                    ZqError* error) noexcept
{
    return reportingErrors(error, [&] {
        Handle& handle = handleOf(self);
        const EventSource::Cookie connected = eventSourceOf(handle).advise(hostSink(required(sink), context));
        handle.cookies.insert(connected);
        // The cookie is optional; a host that does not ask for it stays connected until its last
        // release.
        if (cookie)
            *cookie = connected;
    });
}

std::int32_t unadvise(ZqObject* self, std::int32_t cookie, ZqError* error) noexcept
{
    return reportingErrors(error, [&] {
        Handle& handle = handleOf(self);
        // If this throws, the cookie stays in the set and release will still deal with it.
        eventSourceOf(handle).unadvise(cookie);
        handle.cookies.erase(cookie);
    });
}

// The address of this table also marks a handle as ours, which objectOf relies on.
constexpr ZqObjectMethods objectMethods{addRef, release, className, findMember, invoke, advise, unadvise};

} // namespace

ZqObject* handOut(const Ref<Object>& object)
{
    if (!object)
        return nullptr;
    const std::lock_guard lock(handles().mutex);
    // An unknown object gets a null entry, which the reference then fills with the new handle.
    // Handing the same object out again finds that handle and only raises its count, say from 1 to
    // 2.
    Handle*& handle = handles().byObject[object.get()];
    if (!handle)
        handle = new Handle{{&objectMethods}, object};
    addRef(handle);
    return handle;
}

Ref<Object> objectOf(ZqObject* handle)
{
    if (!handle)
        return {};
    // An object of another library has another table, and reading it as a Handle would go beyond
    // what it really is.
    if (handle->methods != &objectMethods)
        throw Error(errors::TypeMismatch);
    return handleOf(handle).object;
}

} // namespace zq::wagerlink
