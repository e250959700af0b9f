# SPDX-License-Identifier: MIT
"""The norvex_math package, built by scikit-build with python/CMakeLists.txt."""

import pathlib
import re

from skbuild import setup

here = pathlib.Path(__file__).resolve().parent
project = (here.parent / "CMakeLists.txt").read_text()
version = re.search(r"project\(Norvex_Math\s+VERSION\s+([0-9.]+)", project).group(1)

setup(
    name="norvex_math",
    version=version,
    description="Planar geometry with the same result bits in Python as in C++",
    license="MIT",
    packages=["norvex_math"],
    package_data={"norvex_math": ["__init__.pyi", "py.typed"]},
    python_requires=">=3.8",
    install_requires=["numpy"],
    cmake_args=["-DNORVEX_MATH_PYTHON_TESTS=OFF"],
    zip_safe=False,
)
