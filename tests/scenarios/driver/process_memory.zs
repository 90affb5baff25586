# The process's memory as the system counts it: the peak is never below what is held now, and loading
# the level scene does not lower it.
load Main_Menu
frames 10
expect Process::residentMB > 1
expect Process::peakResidentMB >= Process::residentMB
set GlobalScripts::CurrLevelIndex 0
load Game_Play
frames 10
expect Process::peakResidentMB >= Process::residentMB
