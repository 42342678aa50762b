/*
 * Builds the RANKWK request; the command code alone tells it from RANKMM.
 */
#include "link/commands/Business_RefreshItem_RankingWK.h"

Business_RefreshItem_RankingWK::Business_RefreshItem_RankingWK() = default;

QString Business_RefreshItem_RankingWK::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    return documentText(root);
}
