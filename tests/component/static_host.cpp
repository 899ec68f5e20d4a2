// A host in C++ whose static object lets go of the facade as the process ends, as a global smart pointer
// would. usage: static_host URL global|local. "global" is made before main, so its destructor runs after all
// that the library registers for the exit; "local" is made once the library works, so it runs before.
#include <ZqWagerlink.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

class Holder {
public:
    Holder() = default;
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    ~Holder()
    {
        if (object && object->methods->release(object) != 0)
            std::fprintf(stderr, "the facade is still held\n");
    }

    ZqObject* object = nullptr;
};

Holder global;
bool arrived = false;

void onEvent(void*, std::int32_t event, const ZqValue*, std::int32_t)
{
    arrived |= event == HTMLDocumentComplete;
}

void navigate(ZqObject* facade, const char* address)
{
    ZqError error{};
    std::int32_t member = 0;
    const ZqValue argument{ZQ_TEXT, {.text = address}};
    if (facade->methods->advise(facade, onEvent, nullptr, nullptr, &error) != 0 ||
        facade->methods->findMember(facade, "Navigate", &member, &error) != 0 ||
        facade->methods->invoke(facade, member, ZQ_CALL, &argument, 1, nullptr, &error) != 0)
        fail("the facade does not navigate");
    for (const std::time_t deadline = std::time(nullptr) + 60; !arrived; ZqProcessMessages(5))
        if (std::time(nullptr) > deadline)
            fail("no page arrived");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[2], "global") != 0 && std::strcmp(argv[2], "local") != 0))
        fail("usage: static_host URL global|local");
    ZqObject* facade = nullptr;
    ZqError error{};
    if (ZqCreateObject("ZqWagerlink.clsWagerlink", &facade, &error) != 0)
        fail("no facade");
    navigate(facade, argv[1]);
    if (std::strcmp(argv[2], "global") == 0) {
        global.object = facade;
    } else {
        static Holder local;
        local.object = facade;
    }
    return 0;
}
