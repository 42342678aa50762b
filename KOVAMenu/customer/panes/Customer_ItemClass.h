#pragma once
#include <QString>
#include <QWidget>
#include <memory>

class KOVASystem;
class QPushButton;
class Customer_ItemClassDelegate;
namespace kova {
class ScrollView;
}
namespace Ui {
class Customer_ItemClass;
}

// Two bars of dish-class buttons: the top-level classes and the sub-classes of the chosen one,
// from the standard or the custom class tree. Every choice of a sub-class is reported.
class Customer_ItemClass : public QWidget {
    Q_OBJECT
public:
    static constexpr int ButtonWidth = 130;
    static constexpr int ButtonHeight = 40;

    explicit Customer_ItemClass(QWidget* parent = nullptr);
    ~Customer_ItemClass() override;

    void setDelegate(Customer_ItemClassDelegate* delegate) { m_delegate = delegate; }
    Customer_ItemClassDelegate* delegate() const { return m_delegate; }

    bool bCustomClass() const { return m_bCustomClass; }
    int bigClasIndex() const { return m_bigClasIndex; }
    int smallClasIndex() const { return m_smallClasIndex; }
    const QString& bigClassID() const { return m_bigClassID; }
    const QString& smallClassID() const { return m_smallClassID; }
    kova::ScrollView* scrollViewBigClass() const;
    kova::ScrollView* scrollViewSmallClass() const;
    // The buttons of a bar in their order (tests and the screen's look).
    QList<QPushButton*> bigClassButtons() const;
    QList<QPushButton*> smallClassButtons() const;

    // Reads the tree and builds both bars, then reports the selected sub-class.
    void initView();
    void bigClassClicked(int n);
    void smallClassClicked(int n);

private:
    struct ClassRow {
        QString id;
        QString name;
    };
    QList<ClassRow> classes(int level, const QString& parentId) const;
    QString classIdAt(int level, const QString& parentId, int n) const;
    void buildBar(kova::ScrollView* bar, const QList<ClassRow>& rows, bool big);
    void initSmallClass();
    void markAndReport();
    static void setSelected(QPushButton* button, bool selected);

    std::unique_ptr<Ui::Customer_ItemClass> ui;
    KOVASystem* m_kvSystem = nullptr;
    Customer_ItemClassDelegate* m_delegate = nullptr; // not owned
    bool m_bCustomClass = false;
    int m_bigClasIndex = 0;
    int m_smallClasIndex = 0;
    QString m_bigClassID;
    QString m_smallClassID;
};
