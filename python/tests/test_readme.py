# SPDX-License-Identifier: MIT
"""README.md's part "From Python" shows readme_example.py and what it prints.
NORVEX_MATH_README_UPDATE=1 rewrites that block from the file and its output instead."""

import os
import pathlib
import subprocess
import sys

SOURCE = pathlib.Path(__file__).with_name("readme_example.py")
BEGIN = "<!-- begin example: python/tests/readme_example.py -->\n"
END = "<!-- end example -->\n"


def test_readme_shows_the_example_and_its_output():
    readme_path = pathlib.Path(os.environ["NORVEX_MATH_README"])
    readme = readme_path.read_text()
    source = SOURCE.read_text()
    # The licence line belongs to the file, not to the program a reader copies.
    program = source.split("\n", 1)[1] if source.startswith("# SPDX") else source
    output = subprocess.run(
        [sys.executable, str(SOURCE)], check=True, capture_output=True, text=True
    ).stdout
    expected = f"{BEGIN}```python\n{program}```\n\nprints\n\n```text\n{output}```\n{END}"
    start = readme.index(BEGIN)
    stop = readme.index(END, start) + len(END)
    if os.environ.get("NORVEX_MATH_README_UPDATE") == "1":
        readme_path.write_text(readme[:start] + expected + readme[stop:])
        return
    assert readme[start:stop] == expected
