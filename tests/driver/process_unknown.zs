# expect-exit 2
# expect-output process_unknown.zs:3: Process has no value "heap" (residentMB, peakResidentMB)
get Process::heap
