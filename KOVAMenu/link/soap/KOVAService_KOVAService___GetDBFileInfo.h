/*
 * Carries the one file name being asked about, with null marking it as absent.
 */
#pragma once
#include "link/soap/KOVAServiceMessage.h"
#include <QString>
#include <memory>
#include <optional>

// The call message "KOVAService___GetDBFileInfo".
class KOVAService_KOVAService___GetDBFileInfo : public KOVAServiceMessage {
public:
    static QString elementName() { return QStringLiteral("KOVAService___GetDBFileInfo"); }
    static std::shared_ptr<KOVAService_KOVAService___GetDBFileInfo> deserializeNode(xmlNodePtr node);

    void addFields(SOAPSupport::Fields& fields) const override;
    // Fields absent from the node keep their value, so a reused message is not cleared first.
    void deserializeElementsFromNode(xmlNodePtr node) override;

    // A null text when absent.
    QString FileName() const { return m_FileName; }
    void setFileName(const QString& value) { m_FileName = value; }

private:
    QString m_FileName;
};
