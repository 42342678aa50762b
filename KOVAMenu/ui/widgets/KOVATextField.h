#pragma once
#include <QLineEdit>
#include <QRect>

class QLabel;

// A line edit with an orange frame with rounded corners, a blue glow while it is edited and
// a short grey text at its right end (the label tagged RightInfoTag; see UITextField_RightInfo.h).
// Only a field made by a layout (the parent-only constructor, as uic makes it) gets that
// look; one made with a frame in code stays a plain line edit.
class KOVATextField : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int RightInfoTag = 1000;

    // As a layout makes it: set up at once.
    explicit KOVATextField(QWidget* parent = nullptr);
    // Made in code with a frame: no frame, glow or right-end label.
    KOVATextField(const QRect& frame, QWidget* parent);
    ~KOVATextField() override;

    // The set-up of a field loaded from a layout.
    void awakeFromNib();
    bool isSetUp() const { return m_setUp; }
    // The glow on and off (begin and end of editing).
    void beginEditing();
    void endEditing();
    bool isGlowing() const;

    // Where the text is drawn and edited: the bounds moved in by twice the corner radius.
    QRect textRectForBounds(const QRect& bounds) const;
    QRect editingRectForBounds(const QRect& bounds) const { return textRectForBounds(bounds); }

    float cornerRadio() const { return _cornerRadio; }
    float borderWidth() const { return _borderWidth; }
    float lightSize() const { return _lightSize; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeRightInfo();

    float _cornerRadio = 5;
    float _borderWidth = 2;
    float _lightSize = 8;
    bool m_setUp = false;
    QLabel* m_rightInfo = nullptr;
};
