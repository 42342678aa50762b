#pragma once
#include <QString>

// The ordering channels of online reservations (iType of Online_RV); 10 stands for all.
namespace RVChannel {
constexpr int All = 10;

inline QString caption(int type)
{
    switch (type) {
    case 0: return QStringLiteral("淘点点");
    case 1: return QStringLiteral("禾溪点餐");
    case 2: return QStringLiteral("微信点餐");
    case All: return QStringLiteral("全部");
    default: return QStringLiteral("其他类型");
    }
}

// Picture of the channel in the bundle's images folder; empty for "all".
inline QString iconName(int type)
{
    switch (type) {
    case 0: return QStringLiteral("tdd.png");
    case 1: return QStringLiteral("57-02.png");
    case 2: return QStringLiteral("57-01.png");
    case All: return QString();
    default: return QStringLiteral("logo1.png");
    }
}
} // namespace RVChannel
