import datetime
import decimal

import pytest

import quenlith


@pytest.fixture(autouse=True)
def _doctest_names(doctest_namespace):
    doctest_namespace["quenlith"] = quenlith
    doctest_namespace["Decimal"] = decimal.Decimal
    doctest_namespace["datetime"] = datetime
