/*
 * Carries a file name and a part number, either of which may be absent, from a caller to the
 * envelope or out of a parsed node.
 */
#pragma once
#include "link/soap/KOVAServiceMessage.h"
#include <QString>
#include <memory>
#include <optional>

// The call message "KOVAService___DownloadDBPart".
class KOVAService_KOVAService___DownloadDBPart : public KOVAServiceMessage {
public:
    static QString elementName() { return QStringLiteral("KOVAService___DownloadDBPart"); }
    static std::shared_ptr<KOVAService_KOVAService___DownloadDBPart> deserializeNode(xmlNodePtr node);

    void addFields(SOAPSupport::Fields& fields) const override;
    void deserializeElementsFromNode(xmlNodePtr node) override;

    // A null text when absent.
    QString FileName() const { return m_FileName; }
    // A null text removes the field again; an empty but non-null one still counts as present.
    void setFileName(const QString& value) { m_FileName = value; }
    std::optional<double> PartNo() const { return m_PartNo; }
    void setPartNo(std::optional<double> value) { m_PartNo = value; }

private:
    QString m_FileName;
    std::optional<double> m_PartNo;
};
