#pragma once
#include <QString>

// Choices of the class and type panels, the ranking panel and the flight of an added dish.
// Every operation is optional.
class OrderClassDelegate {
public:
    virtual ~OrderClassDelegate() = default;
    // Small-class id and ">>big>>small [dishes]".
    virtual void classSelected(const QString& classID, const QString& classInfo) { Q_UNUSED(classID); Q_UNUSED(classInfo); }
};

// The custom class panel's reports (same shape as the standard panel's).
class ServerOrderClassDelegate {
public:
    virtual ~ServerOrderClassDelegate() = default;
    virtual void classSelected(const QString& classID, const QString& classInfo) { Q_UNUSED(classID); Q_UNUSED(classInfo); }
};

class BigClassDelegate {
public:
    virtual ~BigClassDelegate() = default;
    virtual void bigClassOpened(int section) { Q_UNUSED(section); }
    virtual void bigClassClosed(int section) { Q_UNUSED(section); }
};

class OrderTypeDelegate {
public:
    virtual ~OrderTypeDelegate() = default;
    // Type number 1..8 and an info text (always empty).
    virtual void typeSelected(int type, const QString& typeInfo) { Q_UNUSED(type); Q_UNUSED(typeInfo); }
};

class ItemRankDelegate {
public:
    virtual ~ItemRankDelegate() = default;
    virtual void itemRank(const QString& itemID) { Q_UNUSED(itemID); }
};

class AddOrderAnimationDelegate {
public:
    virtual ~AddOrderAnimationDelegate() = default;
    virtual void animationDidStop() {}
};
