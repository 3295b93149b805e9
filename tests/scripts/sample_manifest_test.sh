#!/usr/bin/env bash
# The sample data generator's own checks of its manifests (scripts/sampledata/generate.py): a map
# of a stage, or a stage, numbered twice (after a shift of numbers) would write its files over the
# other's without a word; the check refuses it, naming the file, before anything is written.
set -euo pipefail
source_dir=$(cd -- "$(dirname -- "$0")/../.." && pwd)
python=/usr/bin/python3
if ! "$python" -c 'import PIL, numpy' 2>/dev/null; then
  echo "(the sample manifests' check: $python lacks Pillow or numpy, which the generator imports; not tested)"
  exit 0
fi
failed=0
# LABEL | WHAT THE ROW CHANGES (Python: `s` is the manifest's second stage, of several maps) | WHAT
# THE CHECK SAYS ({w}, {n}, {m}: s's world, stage and first map after the change; - for nothing)
rows=(
  "map-twice | s.maps[1].number = s.maps[0].number | listed twice in maps: data/stage/{w}_{n}_{m}Map.dat"
  "stage-twice | s.world, s.stage = stages.STAGES[0].world, stages.STAGES[0].stage | listed twice in stages: stage/{w}_{n}Root.bml"
  "as-given | pass | -"
)
for row in "${rows[@]}"; do
  IFS='|' read -r label change want <<<"$row"
  read -r label <<<"$label"
  read -r want <<<"$want"
  out=$(cd "$source_dir" && PYTHONDONTWRITEBYTECODE=1 "$python" - "$change" "$want" 2>&1 <<'PY'
import sys
sys.path.insert(0, "scripts/sampledata")
sys.path.insert(0, "scripts")
import generate
from sampledata.manifest import stages
s = stages.STAGES[1]
exec(sys.argv[1].strip())
want = sys.argv[2].format(w=s.world, n=s.stage, m=s.maps[0].number)
try:
    generate.check_against_source()
except SystemExit as e:
    said = str(e.code)
    print("refused:", said)
    sys.exit(0 if want != "-" and want in said else 1)
sys.exit(0 if want == "-" else 1)
PY
) && status=0 || status=$?
  [ "$status" -eq 0 ] || { echo "FAILED: $label: the manifests' check did not say '$want': $out" >&2; failed=1; }
done
[ "$failed" -eq 0 ] || exit 1
echo "sample manifests: every case as expected"
