#pragma once
// With KLV_LOG_STATUS set, each side's current formation set as the editor
// holds it and as its small and large fields were last drawn, logged as it
// changes, for whoever watches the game run.
class formDataManage;

void formLogFormationSets(const formDataManage* manager);
