#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>

namespace kova {

class ViewController;

// The one top-level window (1024 x 768, landscape): the root screen fills it and every
// presented screen, popover and alert is a layer drawn over it, newest on top.
class Window : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    explicit Window(QWidget* parent = nullptr);
    ~Window() override;

    // The most recently made window still alive; shared() makes one when there is none.
    static Window* current();
    static Window* shared();

    // The root screen (owned); a new one replaces and deletes the old one.
    void setRootViewController(ViewController* vc);
    ViewController* rootViewController() const { return m_root; }

    // The screen on top: the content of the newest layer that belongs to a screen (a
    // presented screen or a popover's content), else the root.
    ViewController* topViewController() const;
    // The widget of that top layer (the root's view when nothing is presented).
    QWidget* topLayerWidget() const;

    // Layers (used by presentations, popovers and alerts). Layers flagged "on top"
    // (alerts) stay above the others.
    void addLayer(QWidget* layer, ViewController* owner, bool onTop = false);
    void removeLayer(QWidget* layer);

    // Makes sure texts in Chinese render (a CJK font as the application font).
    static void installDefaultFont();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Layer {
        QPointer<QWidget> widget;
        QPointer<ViewController> owner;
        bool onTop = false;
    };
    friend class ViewController;
    void restack();

    ViewController* m_root = nullptr;
    QList<Layer> m_layers;
};

} // namespace kova
