#pragma once
// The kurlo clusters: for every place of the cluster grammar (quadrant, quadrant size, size, side;
// slick in the temples) a template whose splines are laid on the shared skull a little above the
// skin, plus the dash the guide lines repeat. Templates go to templates/kurlos/clusters/<name>.json,
// the dash to models/kurlos/guide_dash.glb.

#include <string>
#include <vector>

namespace kurlos::artgen {

// Every cluster's name, in the grammar "<quadrant>_<quadrant size>_<size>_<name>_<side>".
std::vector<std::string> KurloClusterNames();

bool WriteKurloClusters(const std::string& outDir, std::string* error);

}  // namespace kurlos::artgen
