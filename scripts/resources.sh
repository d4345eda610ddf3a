#!/usr/bin/env bash
# Prints the free disk space where a build lives and the free memory: what a failed build
# most often ran out of. Usage: scripts/resources.sh [FOLDER]
folder=${1:-.}
[ -d "$folder" ] || folder=.
df -h "$folder" | awk 'NR == 2 { print "resources: disk " $4 " free of " $2 " (" $6 ")" }'
free -m | awk '/^Mem:/ { print "resources: memory " $7 " MB available of " $2 " MB" }
               /^Swap:/ { print "resources: swap " $4 " MB free of " $2 " MB" }'
