/*
 * Keeps a table code and a list of class codes, which choose dishes by class instead of one by
 * one. setClasList replaces the whole list; nothing here appends to it.
 */
#pragma once
#include "link/commands/Business_Base.h"
#include <QStringList>

// "DLQC": call up dishes by class (no screen sends it).
class Business_RiseOrder_CL : public Business_Base {
public:
    Business_RiseOrder_CL(const QString& TableCode, const QStringList& ClasList);

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("DLQC"); }

    QString TableCode() const { return m_TableCode; }
    void setTableCode(const QString& value) { m_TableCode = value; }
    QStringList ClasList() const { return m_ClasList; }
    void setClasList(const QStringList& value) { m_ClasList = value; }

private:
    QString m_TableCode;
    QStringList m_ClasList;
};
