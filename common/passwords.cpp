#include "common/passwords.h"

#include "common/scramble_key.h"
#include "platform/runtime/error.h"

namespace zq {

static_assert(builtScrambleKey.firstDigits.size() == 62 && builtScrambleKey.secondDigits.size() == 62 &&
                  builtScrambleKey.alphabet.size() == 62 && builtScrambleKey.rotation >= 0,
              "The ZQ_SCRAMBLE_… tables need 62 characters each, and the rotation cannot be negative");

const ScrambleKey& scrambleKey()
{
    return builtScrambleKey;
}

QString Fukugou(const QString& stored, const ScrambleKey& key)
{
    if (!stored.startsWith(u'#'))
        return stored;
    const QString swapped = SwapPairs(stored.mid(1));
    if (swapped.size() < key.rotation)
        throw Error(errors::InvalidCall, "保存されたパスワードの形式が正しくありません。");
    return FukugouMoji(swapped.right(key.rotation) + swapped.chopped(key.rotation), key);
}

QString SwapPairs(QString text)
{
    for (qsizetype i = 0; i + 1 < text.size(); i += 2)
        std::swap(text[i], text[i + 1]);
    return text;
}

QString FukugouMoji(QStringView codes, const ScrambleKey& key)
{
    QString password;
    for (qsizetype i = 0; i + 1 < codes.size(); i += 2) {
        for (std::size_t entry = 0; entry < key.alphabet.size(); ++entry) {
            if (codes[i] == key.firstDigits[entry] && codes[i + 1] == key.secondDigits[entry]) {
                password += key.alphabet[entry];
                break;
            }
        }
    }
    return password;
}

} // namespace zq
