/*
 * Keeps the ArchVer, PicVer and State strings that report how a database download ended. No value
 * is checked or interpreted here; RequestXML sends what is stored when it is called.
 */
#pragma once
#include "link/commands/Business_Base.h"

// "GXZT": result of a database download.
class Business_Notify : public Business_Base {
public:
    Business_Notify(const QString& ArchVer, const QString& PicVer, const QString& State);

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("GXZT"); }

    QString ArchVer() const { return m_ArchVer; }
    void setArchVer(const QString& value) { m_ArchVer = value; }
    QString PicVer() const { return m_PicVer; }
    void setPicVer(const QString& value) { m_PicVer = value; }
    QString State() const { return m_State; }
    void setState(const QString& value) { m_State = value; }

private:
    QString m_ArchVer;
    QString m_PicVer;
    QString m_State;
};
