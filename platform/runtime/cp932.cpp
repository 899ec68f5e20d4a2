/*
 * Texts pass between code page 932 and Qt's UTF-16 through iconv. Both directions run the same
 * loop: convert as far as possible, put "?" for what stopped the converter, step over it and go on
 * until the input is used up. A width is the length of the encoded bytes.
 */
#include "platform/runtime/cp932.h"

#include "platform/runtime/error.h"

#include <QSysInfo>

#include <algorithm>
#include <cstdint>
#include <iconv.h>

namespace zq::cp932 {
namespace {

// The byte order is named so that iconv takes the units as QChar holds them and adds no byte order
// mark.
constexpr const char* utf16 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";

class Converter {
public:
    Converter(const char* from, const char* to) : m_handle(iconv_open(to, from))
    {
        if (reinterpret_cast<std::intptr_t>(m_handle) == -1)
            throw Error(errors::Internal, "コードページ 932 の変換表がありません。");
    }
    ~Converter() { iconv_close(m_handle); }
    Q_DISABLE_COPY_MOVE(Converter)

    // Converts up to the first unit that cannot be converted, and moves both ranges on.
    template <typename In, typename Out>
    void convert(const In*& in, const In* inEnd, Out*& out, Out* outEnd)
    {
        auto* source = reinterpret_cast<char*>(const_cast<In*>(in));
        auto* target = reinterpret_cast<char*>(out);
        std::size_t sourceLeft = (inEnd - in) * sizeof(In);
        std::size_t targetLeft = (outEnd - out) * sizeof(Out);
        // The result is ignored, because the moved pointers say enough: a source short of its end
        // means that the character there could not be converted.
        iconv(m_handle, &source, &sourceLeft, &target, &targetLeft);
        in = reinterpret_cast<const In*>(source);
        out = reinterpret_cast<Out*>(target);
    }

private:
    iconv_t m_handle;
};

// An unassigned double-byte code is one character; its second byte must not surface as a backslash.
bool isDoubleByte(const char* code, const char* end)
{
    if (end - code < 2)
        return false;
    const auto lead = static_cast<unsigned char>(code[0]);
    const auto trail = static_cast<unsigned char>(code[1]);
    return ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) && trail >= 0x40 &&
           trail <= 0xFC && trail != 0x7F;
}

} // namespace

// With the last byte above 0x7F at index 3 of 10, head is 5: bytes 0 to 4 are converted and the
// other 5 appended as they are. The inner call finds head equal to its size and does not split
// again.
QString decode(QByteArrayView bytes)
{
    // The converter is slow, and most texts are ASCII throughout or after their heading.
    const auto lastForeign =
        std::find_if(bytes.rbegin(), bytes.rend(), [](char byte) { return (byte & 0x80) != 0; });
    if (lastForeign == bytes.rend())
        return QString::fromLatin1(bytes);
    // One byte more, which may be the second of a character.
    if (const qsizetype head = bytes.rend() - lastForeign + 1; head < bytes.size())
        return decode(bytes.first(head)) + QLatin1StringView(bytes.sliced(head));

    // One per thread, since an iconv handle must not be used by two threads at once.
    thread_local Converter converter("CP932", utf16);
    // A byte gives at most one UTF-16 unit, so this is room enough, "?" included.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char* in = bytes.begin(); in != bytes.end();) {
        converter.convert(in, bytes.end(), out, text.data() + text.size());
        if (in != bytes.end()) {
            *out++ = u'?';
            in += isDoubleByte(in, bytes.end()) ? 2 : 1;
        }
    }
    text.truncate(out - text.data());
    return text;
}

QByteArray encode(QStringView text)
{
    thread_local Converter converter(utf16, "CP932");
    // A UTF-16 unit takes at most two bytes in this code page, so the output cannot run full.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar* in = text.begin(); in != text.end();) {
        converter.convert(in, text.end(), out, bytes.data() + bytes.size());
        if (in != text.end()) {
            *out++ = '?';
            in += in->isHighSurrogate() && in + 1 != text.end() && in[1].isLowSurrogate() ? 2 : 1;
        }
    }
    bytes.truncate(out - bytes.data());
    return bytes;
}

qsizetype width(QStringView text)
{
    return encode(text).size();
}

qsizetype width(QChar character)
{
    return width(QStringView(&character, 1));
}

} // namespace zq::cp932
