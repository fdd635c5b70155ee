/*
 * Holds font attributes, announces changes to them and converts them to and from a QFont. The
 * setters go through Assign, which stores the value before raising FontChanged, so a handler
 * already reads the new one; setting an equal value raises nothing. FontHolder moves its single
 * subscription along when its font is replaced.
 */
#include "platform/ui/StdFont.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

StdFont::StdFont(std::string name, double size, bool bold) : mName(std::move(name)) {
    // Rounded as in SetSize, so setting the same size again compares equal and stays silent;
    // 8.12346 is kept as 8.1235.
    mSize = std::round(size * 10000.0) / 10000.0;
    mWeight = bold ? 700 : 400;
}

std::shared_ptr<StdFont> StdFont::FromQFont(const QFont& font) {
    // A Qt font sized in pixels reports a point size of -1 and gets 8.25. Only boldness is taken
    // over, so a weight of 900 arrives as 700.
    auto result = std::make_shared<StdFont>(
        font.family().toStdString(), font.pointSizeF() > 0 ? font.pointSizeF() : 8.25, font.bold());
    result->mItalic = font.italic();
    result->mUnderline = font.underline();
    result->mStrikethrough = font.strikeOut();
    return result;
}

template <typename T> void StdFont::Assign(T& field, T value, const char* name) {
    if (field == value)
        return;
    field = value;
    FontChanged.Raise(name);
}

void StdFont::SetName(const std::string& value) {
    Assign(mName, value, "Name");
}
void StdFont::SetSize(double value) {
    Assign(mSize, std::round(value * 10000.0) / 10000.0, "Size");
}
void StdFont::SetBold(bool value) {
    // Bold and weight share one field: setting bold on a 900 font lowers it to 700 and reports
    // "Bold", not "Weight". The cast is needed because Assign deduces a single type from field and
    // value.
    Assign(mWeight, static_cast<std::int16_t>(value ? 700 : 400), "Bold");
}
void StdFont::SetItalic(bool value) {
    Assign(mItalic, value, "Italic");
}
void StdFont::SetUnderline(bool value) {
    Assign(mUnderline, value, "Underline");
}
void StdFont::SetStrikethrough(bool value) {
    Assign(mStrikethrough, value, "Strikethrough");
}
void StdFont::SetWeight(std::int16_t value) {
    Assign(mWeight, value, "Weight");
}
void StdFont::SetCharset(std::int16_t value) {
    Assign(mCharset, value, "Charset");
}

std::shared_ptr<StdFont> StdFont::Clone() const {
    // Subscribers are not copied. A new attribute must be added to this list, or clones and bag
    // copies lose it.
    auto copy = std::make_shared<StdFont>();
    copy->mName = mName;
    copy->mSize = mSize;
    copy->mWeight = mWeight;
    copy->mItalic = mItalic;
    copy->mUnderline = mUnderline;
    copy->mStrikethrough = mStrikethrough;
    copy->mCharset = mCharset;
    return copy;
}

std::shared_ptr<Persistable> StdFont::CloneForBag() const {
    return Clone();
}

QFont StdFont::ToQFont() const {
    QFont font(QString::fromStdString(mName));
    font.setPointSizeF(mSize > 0 ? mSize : 8.25);
    // Qt takes weights from 1 to 1000, so a stored 0 draws as 1 while Weight() still returns 0.
    font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(mWeight, 1, 1000)));
    font.setItalic(mItalic);
    font.setUnderline(mUnderline);
    font.setStrikeOut(mStrikethrough);
    return font;
}

void FontHolder::Set(std::shared_ptr<StdFont> font) {
    if (mFont)
        mFont->FontChanged.Disconnect(mConnection);
    mFont = std::move(font);
    mConnection = 0;
    if (mFont)
        mConnection = mFont->FontChanged.Connect(mOnChanged);
}

} // namespace platform::ui
