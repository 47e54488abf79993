#!/usr/bin/env bash
# Runs every `build/bin/qorvex` line of the README's shell blocks as written and checks that it
# exits with the code its "# exit N" comment gives. The lines run in a scratch folder laid out like
# the repository after scripts/demo.sh: build/bin is the build under test, build/samples the sample
# photos the demo renders, so the examples write nothing into the real tree.
# usage: run_readme_examples.sh README.md QORVEX_BINARY_DIR SCRATCH_DIR
set -uo pipefail
readme=$1 bindir=$2 scratch=$3

rm -rf "$scratch" && mkdir -p "$scratch/build/samples" || exit 1
ln -s "$bindir" "$scratch/build/bin"
cd "$scratch" || exit 1

# The samples as scripts/demo.sh makes them.
build/bin/qorvex render --list > samples.txt || { echo "FAIL: qorvex render --list"; exit 1; }
while read -r card type; do
  build/bin/qorvex render "$card" --out "build/samples/$card.png" > /dev/null ||
    { echo "FAIL: cannot render sample $card"; exit 1; }
  echo "$card.png --type $type" >> build/samples/photos.txt
done < samples.txt

# Example lines: inside ```sh blocks, starting with build/bin/qorvex.
mapfile -t examples < <(awk '/^```/ { inside = !inside && $0 == "```sh"; next }
                             inside && /^build\/bin\/qorvex / { print }' "$readme")
if [ "${#examples[@]}" -eq 0 ]; then
  echo "FAIL: no build/bin/qorvex example in $readme"
  exit 1
fi

failed=0
shown=" "
for line in "${examples[@]}"; do
  command=${line%%#*}
  command=${command%"${command##*[![:space:]]}"}
  if [[ ! $line =~ \#\ exit\ ([0-9]+) ]]; then
    echo "FAIL: no '# exit N' for: $command"
    failed=1
    continue
  fi
  expected=${BASH_REMATCH[1]}
  read -r _ subcommand _ <<< "$command"
  shown+="$subcommand "
  bash -c "$line" > example.out 2>&1
  actual=$?
  if [ "$actual" -ne "$expected" ]; then
    echo "FAIL: exit $actual, documented $expected: $command"
    sed 's/^/    /' example.out | head -20
    failed=1
  else
    echo "ok (exit $actual): $command"
  fi
done

# Every command the tool's usage lists has an example.
for subcommand in $(build/bin/qorvex help | sed -n 's/^  qorvex \([a-z]*\).*/\1/p' | sort -u); do
  if [[ $shown != *" $subcommand "* ]]; then
    echo "FAIL: the README shows no example of 'qorvex $subcommand'"
    failed=1
  fi
done
exit $failed
