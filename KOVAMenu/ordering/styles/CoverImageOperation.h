#pragma once
#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QRunnable>
#include <QString>

class KOVASystem;
class OrderStyle_5;
class QThreadPool;

// Loads one dish's cover picture off the main thread and hands it, with the cover's
// position, to the cover-flow style's imageDidLoad() on the main thread, waiting until that
// call has returned.
//
// Made on the main thread, where it takes from the system everything it needs later: the
// data file of the current mode (the demo copy in demo mode), the dish view and whether
// pictures come from the demo bundle. On its thread it reads through a read-only connection
// of its own, opened at the start and closed at the end, and touches neither the system nor
// any widget. The style is only watched, never owned: an operation whose style has gone, or
// has reloaded its list since, delivers nothing. Nothing waits for an operation, so
// destroying the style while one runs is safe.
//
//   CoverImageOperation::queue()->start(new CoverImageOperation(i, style, cItemID));
class CoverImageOperation : public QRunnable {
public:
    // The system object is the application delegate's unless one is given.
    CoverImageOperation(int index, OrderStyle_5* viewController, const QString& cItemID, KOVASystem* system = nullptr);
    ~CoverImageOperation() override;

    // The whole operation (run() calls it); on the main thread it delivers directly.
    void main();
    void run() override { main(); }

    int index() const { return m_index; }
    QString cItemID() const { return m_cItemID; }
    // The data file the operation reads.
    QString databasePath() const { return m_databasePath; }

    // The background queue the operations run on (two at a time).
    static QThreadPool* queue();

    // The cover picture of a dish, on any thread: the stored picture data when it holds a
    // picture, else the cached big picture file (the demo bundle's in demo mode), else the
    // bundle picture `defaultName` ("item_def_big" / "item_def_small").
    static QImage dishPicture(const QByteArray& bBigPic, const QString& cCode, bool demo, const QString& defaultName);

    static constexpr int CoverWidth = 400;
    static constexpr int CoverHeight = 300;

private:
    void deliver(const QImage& cover);

    int m_index;
    QPointer<OrderStyle_5> m_viewController; // read on the main thread only
    quint64 m_generation = 0;
    QString m_cItemID;
    QString m_databasePath;
    QString m_viewName;
    bool m_demo = false;
};
