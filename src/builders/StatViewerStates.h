#pragma once

namespace builders {

// The statistics viewer's buttons for the selected node (0 none, 1 folder, 2 statistic) and the page shown
// (0 the chart, 1 the statistics page, 2 the list page).
struct StatViewerStates {
    bool addEnabled = false;
    bool deleteEnabled = false;
    bool exportEnabled = false;
    bool printerEnabled = false;
    bool rotationEnabled = false;
    bool exportVisible = false;
    bool printerVisible = false; // the rotation button too
};

StatViewerStates ComputeStatViewerStates(int nodeType, int page);

// The tree menu for the node under the cursor (0 on empty space): what is enabled, and whether the
// duplicate item shows.
struct StatTreeMenuStates {
    bool addFolder = false;
    bool addSubFolder = false;
    bool addStatistic = false;
    bool duplicateVisible = false;
    bool edit = false;
    bool remove = false;
};

StatTreeMenuStates ComputeStatTreeMenuStates(int nodeType);

} // namespace builders
