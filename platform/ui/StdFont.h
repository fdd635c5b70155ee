// The standard font object. Controls keep the very object a host assigns and listen to its
// change notices, so a change of any attribute reaches every control that holds it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QFont>

#include "platform/core/Event.h"
#include "platform/ui/Persistable.h"

namespace platform::ui {

class StdFont : public Persistable {
public:
    StdFont() = default;
    StdFont(std::string name, double size, bool bold = false);

    // A new font object with the face, size and attributes of a Qt font.
    static std::shared_ptr<StdFont> FromQFont(const QFont& font);

    const std::string& Name() const { return mName; }
    void SetName(const std::string& value);
    // Points, kept to four decimals as the font object's currency type keeps them.
    double Size() const { return mSize; }
    void SetSize(double value);
    bool Bold() const { return mWeight >= 700; }
    void SetBold(bool value);
    bool Italic() const { return mItalic; }
    void SetItalic(bool value);
    bool Underline() const { return mUnderline; }
    void SetUnderline(bool value);
    bool Strikethrough() const { return mStrikethrough; }
    void SetStrikethrough(bool value);
    std::int16_t Weight() const { return mWeight; }
    void SetWeight(std::int16_t value);
    std::int16_t Charset() const { return mCharset; }
    void SetCharset(std::int16_t value);

    // A separate object with the same attributes.
    std::shared_ptr<StdFont> Clone() const;
    std::shared_ptr<Persistable> CloneForBag() const override;

    // The font to draw with; where the named face is missing, the system's fallback serves.
    QFont ToQFont() const;

    // Raised with the name of the attribute after each change of value.
    platform::Event<const std::string&> FontChanged;

private:
    template <typename T> void Assign(T& field, T value, const char* name);

    std::string mName = "MS Sans Serif";
    double mSize = 8.25;
    std::int16_t mWeight = 400;
    bool mItalic = false;
    bool mUnderline = false;
    bool mStrikethrough = false;
    std::int16_t mCharset = 0;
};

// Keeps a font object and a handler on its change notices; the handler is disconnected when
// another font is kept or the holder goes away, so a font that outlives its control is safe.
class FontHolder {
public:
    using Handler = std::function<void(const std::string&)>;

    explicit FontHolder(Handler onChanged) : mOnChanged(std::move(onChanged)) {}
    ~FontHolder() { Set(nullptr); }
    FontHolder(const FontHolder&) = delete;
    FontHolder& operator=(const FontHolder&) = delete;

    const std::shared_ptr<StdFont>& Get() const { return mFont; }
    void Set(std::shared_ptr<StdFont> font);

private:
    Handler mOnChanged;
    std::shared_ptr<StdFont> mFont;
    platform::Event<const std::string&>::Connection mConnection = 0;
};

} // namespace platform::ui
