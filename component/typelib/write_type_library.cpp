#include "component/typelib/library.h"

#include <QSaveFile>

#include <cstdio>
#include <cstring>

// A step of the build: writes the type library to the file that the argument names.
int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::puts("usage: write_type_library FILE\nWrites the type library of ZqWagerlink to FILE.");
        return 0;
    }
    QSaveFile file(argc == 2 ? argv[1] : "");
    if (file.open(QIODevice::WriteOnly) && file.write(zq::wagerlink::typeLibrary().toJson()) > 0 &&
        file.commit())
        return 0;
    std::fprintf(stderr, "cannot write the type library: %s\n", qPrintable(file.errorString()));
    return 1;
}
