# The process's memory as the system counts it: the peak read after the resident figure is never
# below it (read the other way round, the process may grow between the two reads), and loading the
# level scene does not lower it.
load Main_Menu
frames 10
expect Process::residentMB > 1
expect Process::residentMB <= Process::peakResidentMB
set GlobalScripts::CurrLevelIndex 0
load Game_Play
frames 10
expect Process::residentMB <= Process::peakResidentMB
