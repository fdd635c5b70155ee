#include "platform/ui/FormLayout.h"

#include "platform/ui/Twips.h"

namespace platform::ui {

QRect TwipsRect(int left, int top, int width, int height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

QFont DesignFont(const char* name, double points, bool bold) {
    QFont font(QString::fromUtf8(name));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace platform::ui
