/*
 * The C entry points through which a host creates objects, frees values, runs messages and
 * registers the library. Work that can throw goes through reportingErrors, which turns an
 * exception into an error number. Objects leave through handOut, so the host receives them with
 * one reference already counted and must release it.
 */
#include "component/exports/host_objects.h"
#include "component/exports/host_values.h"
#include "component/facade/messages.h"
#include "component/typelib/library.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace zq::wagerlink {
namespace {

// Remembers one class and makes a new object of it at each CreateInstance. It holds the ClassInfo
// by reference, so that must outlive the factory.
class ClassFactory : public Object {
    ZQ_AUTOMATION_CLASS(ClassFactory)

public:
    explicit ClassFactory(const ClassInfo& made) : m_made(made) {}

    Ref<Object> CreateInstance() const { return m_made.create(); }

private:
    const ClassInfo& m_made;
};

Members ClassFactory::members()
{
    return {method("CreateInstance", &Self::CreateInstance)};
}

QString libraryFile()
{
    // Asks for the file that contains this very function, which gives the library's path and not
    // that of the host's program.
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&libraryFile), &info))
        throw Error(errors::FileNotFound);
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

} // namespace
} // namespace zq::wagerlink

using namespace zq::wagerlink;

std::int32_t ZqCreateObject(const char* identifier, ZqObject** object, ZqError* error)
{
    // The host's pointer is cleared before the class is looked up, so a failed call leaves NULL
    // there and no stale object.
    return reportingErrors(error, [&] {
        *required(object) = nullptr;
        *object = handOut(typeLibrary().findClass(required(identifier)).create());
    });
}

void ZqFreeValue(ZqValue* value)
{
    if (value)
        freeHostValue(*value);
}

void ZqProcessMessages(std::int32_t milliseconds)
{
    reportingErrors(nullptr, [&] { processMessages(std::chrono::milliseconds(milliseconds)); });
}

std::int32_t DllGetClassObject(const char* identifier, ZqObject** factory)
{
    return reportingErrors(nullptr, [&] {
        *required(factory) = nullptr;
        *factory = handOut(make<ClassFactory>(typeLibrary().findClass(required(identifier))));
    });
}

std::int32_t DllCanUnloadNow()
{
    // As is usual in COM, 0 permits unloading and 1 refuses it. Handles own their objects, so
    // whatever a host still holds counts here.
    return Object::liveCount() == 0 ? 0 : 1;
}

std::int32_t DllRegisterServer()
{
    return reportingErrors(nullptr, [] { typeLibrary().registerClasses(libraryFile()); });
}

std::int32_t DllUnregisterServer()
{
    return reportingErrors(nullptr, [] { typeLibrary().unregisterClasses(); });
}
