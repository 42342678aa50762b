#pragma once
#include <QColor>
#include <QMap>
#include <QPixmap>
#include <QPushButton>

namespace kova {

// A push button drawn as a background picture stretched over its bounds with its title on
// top, each chosen per state (normal, highlighted while pressed, selected while checked);
// a state without its own picture or colour uses the normal one. Without any picture it
// draws only the title. Can stand in a Designer layout (promoted QPushButton).
class ImageButton : public QPushButton {
    Q_OBJECT
public:
    enum ControlState { Normal = 0, Highlighted = 1, Selected = 2 };

    explicit ImageButton(QWidget* parent = nullptr);
    explicit ImageButton(const QString& title, QWidget* parent = nullptr);

    void setBackgroundImage(const QPixmap& image, ControlState state = Normal);
    QPixmap backgroundImage(ControlState state = Normal) const { return m_images.value(state); }
    void setTitleColor(const QColor& color, ControlState state = Normal);
    QColor titleColor(ControlState state = Normal) const { return m_colors.value(state); }

    // "Selected" is the checked state (the button is made checkable).
    bool isSelected() const { return isChecked(); }
    void setSelected(bool selected);
    // The state drawn now.
    ControlState currentState() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Scaled {
        QPixmap source;
        QPixmap pixmap;
    };
    QMap<int, QPixmap> m_images;
    QMap<int, Scaled> m_scaled;
    QMap<int, QColor> m_colors;
};

} // namespace kova
