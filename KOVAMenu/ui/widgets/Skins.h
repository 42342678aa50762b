#pragma once
#include "ui/base/BaseViewController.h"
#include <QList>
#include <memory>

namespace Ui {
class Skins;
}
class QPushButton;
class SkinsSelectorDelegate;

// The skin picker: a strip of six skin pictures that slides up into view and down out of it.
// No flow opens it yet.
class Skins : public BaseViewController {
    Q_OBJECT
public:
    static constexpr int SkinCount = 6;
    static constexpr int StripWidth = 1080;
    static constexpr int SlideDistance = 130;
    static constexpr int SlideDelayMs = 300;

    explicit Skins(QObject* parent = nullptr);
    ~Skins() override;

    SkinsSelectorDelegate* delegate() const { return m_delegate; }
    void setDelegate(SkinsSelectorDelegate* delegate) { m_delegate = delegate; }
    QList<QPushButton*> skinButtons() const { return m_buttons; }
    QWidget* viewSkins() const;

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    // The strip moves up (show) or down (hide) by SlideDistance, starting after SlideDelayMs.
    void showSkins();
    void hideSkins();
    void btnSkinClicked(int skin);

protected:
    void setupLayout(QWidget* view) override;

private:
    void slide(int dy);

    std::unique_ptr<Ui::Skins> ui;
    SkinsSelectorDelegate* m_delegate = nullptr; // not owned
    QList<QPushButton*> m_buttons;
};
