#pragma once
#include "link/commands/Business_Base.h"

// "DC": submit an order: the order screens build the whole document; it is sent unchanged.
class Business_AddOrder : public Business_Base {
public:
    explicit Business_AddOrder(const QString& sXML);

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("DC"); }

    QString sXML() const { return m_sXML; }
    void setSXML(const QString& value) { m_sXML = value; }

private:
    QString m_sXML;
};
