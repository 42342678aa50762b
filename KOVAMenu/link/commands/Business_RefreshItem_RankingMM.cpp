/*
 * Builds the RANKMM request; the command code alone tells it from RANKWK.
 */
#include "link/commands/Business_RefreshItem_RankingMM.h"

Business_RefreshItem_RankingMM::Business_RefreshItem_RankingMM() = default;

QString Business_RefreshItem_RankingMM::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    return documentText(root);
}
