/*
 * An error carries its number, a description, and both joined as UTF-8 for what(). currentError
 * turns whatever was thrown into this one type.
 */
#include "platform/runtime/error.h"

#include <new>
#include <stdexcept>

namespace zq {
namespace {

struct StandardDescription {
    int number;
    const char* text;
};

constexpr StandardDescription standardDescriptions[] = {
    {errors::InvalidCall, "呼び出しまたは引数が正しくありません。"},
    {errors::Overflow, "数値が扱える範囲を超えました。"},
    {errors::OutOfMemory, "メモリが足りません。"},
    {errors::SubscriptOutOfRange, "添字が範囲外です。"},
    {errors::DivisionByZero, "0 で割ることはできません。"},
    {errors::TypeMismatch, "型が一致しません。"},
    {errors::Internal, "内部エラーです。"},
    {errors::FileNotFound, "ファイルが見つかりません。"},
    {errors::FileAccess, "ファイルを読み書きできません。"},
    {errors::PathNotFound, "フォルダが見つかりません。"},
    {errors::NoObject, "オブジェクトがありません。"},
    {errors::InvalidPattern, "パターンが正しくありません。"},
    {errors::InvalidUseOfNull, "Null は使えません。"},
    {errors::NoSuchClass, "そのクラスのオブジェクトは作成できません。"},
    {errors::NoSuchMember, "オブジェクトにその名前のメンバーはありません。"},
    {errors::ArgumentNotOptional, "省略できない引数がありません。"},
    {errors::WrongArgumentCount, "引数の数が正しくありません。"},
    {errors::DuplicateKey, "そのキーは既に使われています。"},
};

// A number without a row, such as 3021, gets a text made of the number itself.
QString standardDescription(int number)
{
    for (const auto& entry : standardDescriptions)
        if (entry.number == number)
            return entry.text;
    return QString("エラー %1").arg(number);
}

} // namespace

Error::Error(int number) : Error(number, standardDescription(number)) {}

// The joined text is made here because what() returns a pointer into it and may not throw. It is
// read from m_description, which is declared before it, since the parameter has already been moved
// from.
Error::Error(int number, QString description)
    : m_number(number), m_description(std::move(description)),
      m_what(QByteArray::number(number) + ": " + m_description.toUtf8())
{
}

Error Error::asReported() const
{
    Error marked = *this;
    marked.m_reported = true;
    return marked;
}

Error currentError()
{
    try {
        // Throws the handled exception again to sort it by type. The handlers go from the special
        // to the general: the named types derive from std::exception and would otherwise all end
        // as Internal. A copied Error keeps its reported mark.
        throw;
    } catch (const Error& error) {
        return error;
    } catch (const std::bad_alloc&) {
        return Error(errors::OutOfMemory);
    } catch (const std::out_of_range&) {
        return Error(errors::SubscriptOutOfRange);
    } catch (const std::exception& other) {
        return {errors::Internal, other.what()};
    } catch (...) {
        return Error(errors::Internal);
    }
}

} // namespace zq
