#pragma once
#include <QColor>
#include <QPointer>
#include <QWidget>

namespace kova {

class Timer;

// A spinning wheel of twelve spokes that shows work under way. Hidden while stopped when
// hidesWhenStopped is on (the default). The spin follows the scheduler, so a ManualClock
// freezes it.
class ActivityIndicatorView : public QWidget {
    Q_OBJECT
public:
    enum Style { WhiteLarge, White, Gray };

    explicit ActivityIndicatorView(QWidget* parent = nullptr);
    explicit ActivityIndicatorView(Style style, QWidget* parent = nullptr);
    ~ActivityIndicatorView() override;

    Style activityIndicatorViewStyle() const { return m_style; }
    void setActivityIndicatorViewStyle(Style style);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Style m_style = White;
    QColor m_color = Qt::white;
    bool m_hidesWhenStopped = true;
    bool m_animating = false;
    int m_step = 0;
    QPointer<Timer> m_timer;
};

} // namespace kova
