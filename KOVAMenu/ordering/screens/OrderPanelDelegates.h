#pragma once
#include <QString>

// Reports of the side panels of the add-dishes screen. Optional operations (empty defaults).

// Server_AddOrder_Class: a small class chosen (also its first one, reported on its own).
class OrderClassDelegate {
public:
    virtual ~OrderClassDelegate() = default;
    virtual void classSelected(const QString& cItemClasID, const QString& classInfo) { Q_UNUSED(cItemClasID); Q_UNUSED(classInfo); }
};

// Server_AddOrder_Pad_Class (custom mode): the same report.
class ServerOrderClassDelegate {
public:
    virtual ~ServerOrderClassDelegate() = default;
    virtual void classSelected(const QString& cItemClasID, const QString& classInfo) { Q_UNUSED(cItemClasID); Q_UNUSED(classInfo); }
};

// Server_AddOrder_Type: type 1..8 (推荐 新菜 套餐 时价 促销 限量 临时菜 沽清).
class OrderTypeDelegate {
public:
    virtual ~OrderTypeDelegate() = default;
    virtual void typeSelected(int type, const QString& typeInfo) { Q_UNUSED(type); Q_UNUSED(typeInfo); }
};

// Server_AddOrder_Rank: a ranking row tapped (its dish id).
class ItemRankDelegate {
public:
    virtual ~ItemRankDelegate() = default;
    virtual void itemRank(const QString& cItemID) { Q_UNUSED(cItemID); }
};

// AddOrderAnimationView: the flight ended.
class AddOrderAnimationDelegate {
public:
    virtual ~AddOrderAnimationDelegate() = default;
    virtual void animationDidStop() {}
};
