/*
 * Turns the selected node's type and the page shown into the statistics viewer's button states,
 * and the node under the cursor into the tree menu's states. Both compare the type with the saved
 * tree's folder and entry values, and 0 stands for no node.
 */
#include "builders/StatViewerStates.h"

#include "builders/SavedTree.h"

namespace builders {

namespace {

constexpr int StatFolder = int(SavedNodeType::Folder);
constexpr int StatNode = int(SavedNodeType::Entry);

} // namespace

StatViewerStates ComputeStatViewerStates(int nodeType, int page) {
    StatViewerStates states;
    const bool statistic = nodeType == StatNode;
    states.addEnabled = nodeType == StatFolder;
    states.deleteEnabled = nodeType == StatFolder || statistic;
    states.exportEnabled = statistic;
    states.printerEnabled = statistic;
    states.rotationEnabled = statistic;
    // The printer button shows only on page 0 and export on every other page, so exactly one of
    // the two is visible.
    states.printerVisible = page == 0;
    states.exportVisible = page != 0;
    return states;
}

StatTreeMenuStates ComputeStatTreeMenuStates(int nodeType) {
    StatTreeMenuStates states;
    // A folder can be added on empty space (type 0) as well as on a folder. Sub-folders and
    // statistics need a folder.
    states.addFolder = nodeType == 0 || nodeType == StatFolder;
    states.addSubFolder = nodeType == StatFolder;
    states.addStatistic = nodeType == StatFolder;
    states.duplicateVisible = nodeType == StatNode;
    states.edit = nodeType != 0;
    states.remove = nodeType != 0;
    return states;
}

} // namespace builders
