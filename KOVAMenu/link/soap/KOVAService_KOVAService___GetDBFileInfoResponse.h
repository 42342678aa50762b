/*
 * Reports three numbers as optional doubles, so that a caller can tell a missing number from a
 * sent 0.
 */
#pragma once
#include "link/soap/KOVAServiceMessage.h"
#include <QString>
#include <memory>
#include <optional>

// The reply message "KOVAService___GetDBFileInfoResponse".
class KOVAService_KOVAService___GetDBFileInfoResponse : public KOVAServiceMessage {
public:
    static QString elementName() { return QStringLiteral("KOVAService___GetDBFileInfoResponse"); }
    static std::shared_ptr<KOVAService_KOVAService___GetDBFileInfoResponse> deserializeNode(xmlNodePtr node);

    void addFields(SOAPSupport::Fields& fields) const override;
    void deserializeElementsFromNode(xmlNodePtr node) override;

    // Test for a value before use: an element that is missing, empty or typed leaves this empty,
    // while text without a leading number gives 0.
    std::optional<double> PartSize() const { return m_PartSize; }
    void setPartSize(std::optional<double> value) { m_PartSize = value; }
    std::optional<double> PartCount() const { return m_PartCount; }
    void setPartCount(std::optional<double> value) { m_PartCount = value; }
    std::optional<double> FileSize() const { return m_FileSize; }
    void setFileSize(std::optional<double> value) { m_FileSize = value; }

private:
    // Doubles hold whole numbers exactly up to 2 to the power 53.
    std::optional<double> m_PartSize;
    std::optional<double> m_PartCount;
    std::optional<double> m_FileSize;
};
